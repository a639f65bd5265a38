#pragma once

#include <QAbstractTableModel>
#include <QTableView>

#include "table/grid.h"

namespace table {

// Shows a Grid's cells to a QTableView without copying them: the view asks
// only for the cells it draws. A fixed row is shown as the horizontal header
// and a fixed column as the vertical header, so that they do not scroll; the
// view shows at most one of each.
class GridTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit GridTableModel(const Grid& grid, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Takes the grid's shape anew: rows, columns and fixed counts.
  void Reset();
  // Tells the view that one cell of the grid changed.
  void NotifyCell(int row, int col);

  int FixedRows() const noexcept { return fixedRows_; }
  int FixedCols() const noexcept { return fixedCols_; }
  // The grid's data for one of its cells, by Qt's item roles.
  QVariant CellData(int row, int col, int role) const;

  // The most bytes of a cell's text that the view shows.
  static constexpr std::size_t kMaxShownBytes = 256;
  static QString ShownText(std::string_view text);

 private:
  const Grid& grid_;
  int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
};

// The table view of a Grid: follows its placement, visibility, painting
// switch, widths, alignments and top row. Lengths convert from twips at 15
// twips to a device-independent pixel.
class GridView : public QTableView, private GridObserver {
  Q_OBJECT

 public:
  GridView(Grid& grid, QWidget* parent);
  ~GridView() override;

  static int Pixels(double twips);

 protected:
  void updateGeometries() override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RedrawChanged(bool on) override;
  void GridReset() override;
  void CellChanged(int row, int col) override;
  void VisibleChanged(bool visible) override;
  void PlacementChanged() override;
  void TopRowChanged(int row) override;

  void ApplyLayout();
  void ApplyRowHeight();
  void ApplyTopRow();

  Grid& grid_;
  GridTableModel* model_;
  QWidget* corner_ = nullptr;
  // The grid's top row, to scroll to once the view has its size.
  int pendingTopRow_ = -1;
};

}  // namespace table
