#pragma once

#include <QTableView>

#include "window/table_model.h"

namespace window {

// The table view of a TableModel's grid: takes the grid's placement,
// visibility, widths and top row whenever the model is reset, and starts on
// the top row's first cell. Lengths convert from twips at 15 twips to a
// device-independent pixel. Clicking a header selects its row or column; the
// platform's copy key copies the selection as text and as an HTML table;
// select-all is the view's own.
class GridView : public QTableView {
  Q_OBJECT

 public:
  GridView(TableModel& model, QWidget* parent);

  static int Pixels(double twips);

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

  TableModel& model_;
  QWidget* corner_ = nullptr;
  // The grid's top row, to scroll to once the view has its size.
  int pendingTopRow_ = -1;
};

}  // namespace window
