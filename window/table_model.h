#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QItemSelection>

#include <optional>
#include <vector>

#include "load/form.h"
#include "table/colours.h"
#include "table/grid.h"
#include "words/table_words.h"

namespace window {

// One of the table's colours, as Qt draws it.
inline QColor ColorOf(const table::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The finished table of a load, read-only, for a QTableView. Every role of
// a cell is derived when the view asks for it, so the view asks only for
// what it draws: the texts from words/table_words.h, the colours from
// table/colours.h. The grid's fixed row is shown as the horizontal header and
// its fixed column as the vertical header, so that they do not scroll; at
// most one of each.
class TableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TableModel(QObject* parent = nullptr);

  // Takes a load's finished table, in one model reset.
  void SetForm(load::FormData form);
  const load::FormData& Form() const noexcept { return *form_; }

  // The grid's fixed rows and columns shown as headers: 0 or 1 each.
  int FixedRows() const noexcept { return fixedRows_; }
  int FixedCols() const noexcept { return fixedCols_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The data of the grid's cell (row, col) by Qt's item roles.
  QVariant CellData(int row, int col, int role) const;

  // The copy of a selection of the view's cells, as the clipboard takes it:
  // tab-separated lines, and the same cells as an HTML table.
  QString SelectionText(const QItemSelection& selection) const;
  QString SelectionHtml(const QItemSelection& selection) const;

 private:
  std::vector<words::CellBlock> BlocksOf(const QItemSelection& selection) const;

  std::optional<load::FormData> form_{std::in_place};
  int fixedRows_ = 0, fixedCols_ = 0;
};

}  // namespace window
