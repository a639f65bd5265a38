#pragma once

#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QTableView>

#include "window/table_model.h"

namespace window {

// The table view of a TableModel's grid: takes the grid's placement,
// visibility, widths and top row whenever the model is reset, and starts on
// the top row's first cell. Lengths convert from twips at 15 twips to a
// device-independent pixel. Clicking a header selects its row or column (a
// column's keeps the current row and the view), clicking the corner selects
// the whole table, and typing an issue's digits moves to its draw; the
// platform's copy key copies the selection (or, where none, the current
// cell) as text and as an HTML table;
// select-all is the view's own.
class GridView : public QTableView {
  Q_OBJECT

 public:
  GridView(TableModel& model, QWidget* parent);

  static int Pixels(double twips);

  // Moves to the latest draw whose issue ends with the digits typed so far
  // (the keys of one search come within the platform's keyboard interval),
  // shown in the middle of the view; where none does, the cell the search
  // began at stays current and the platform beeps. Qt's keyboard search, on the issue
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
  // The digits typed so far, when the last came, and the cell and the
  // scrolling the search began at.
  QString searched_;
  QElapsedTimer lastTyped_;
  QPersistentModelIndex searchFrom_;
  int searchFromScrolled_ = 0;
};

}  // namespace window
