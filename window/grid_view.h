#pragma once

#include <QElapsedTimer>
#include <QTableView>

#include "window/table_model.h"

namespace window {

// The table view of a TableModel's grid: takes the grid's placement,
// visibility, widths and top row whenever the model is reset, and starts on
// the top row's first cell. Lengths convert from twips at 15 twips to a
// device-independent pixel. Clicking a header selects its row or column (a
// column's keeps the current row and the view), clicking the corner selects
// the whole table, and typing an issue's digits moves to its draw; the
// platform's copy key copies the selection as text and as an HTML table;
// select-all is the view's own.
class GridView : public QTableView {
  Q_OBJECT

 public:
  GridView(TableModel& model, QWidget* parent);

  static int Pixels(double twips);

  // Moves to the first draw, from the current one on and round, whose issue
  // begins with the digits typed so far: Qt's keyboard search, on the issue
  // column, which is the vertical header here.
  void keyboardSearch(const QString& search) override;

 protected:
  void updateGeometries() override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  void ApplyGrid();
  void ApplyFont();
  void ApplyTopRow();
  void CopySelection();
  void SelectColumns(int column, bool dragged);

  TableModel& model_;
  QWidget* corner_ = nullptr;
  // The grid's top row, to scroll to once the view has its size.
  int pendingTopRow_ = -1;
  // The column a press on the columns' header began at, where Shift and a
  // drag extend from, and whether Ctrl adds to the selection or takes away.
  int columnAnchor_ = -1;
  QItemSelectionModel::SelectionFlag columnCtrlCommand_ = QItemSelectionModel::Select;
  // The digits typed so far, and when the last came.
  QString searched_;
  QElapsedTimer lastTyped_;
};

}  // namespace window
