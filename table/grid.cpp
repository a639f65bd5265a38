/*
 * Holds the grid's structural operations, which check an index or count before writing, so that a
 * rejected value leaves the grid unchanged. SetRows and SetCols both go through Resize, which
 * keeps the columns, their cells and the two counts in step. The bounds check in CellAt relies on
 * that agreement.
 */
#include "table/grid.h"

#include <string>

#include "common/failure.h"

namespace table {

using common::Failure;
using common::FailureKind;

namespace {

[[noreturn]] void InvalidValue(const char* what, int value) {
  throw Failure(FailureKind::InvalidCell, std::string(what) + " " + std::to_string(value));
}

}  // namespace

void Grid::InvalidCell(int row, int col) {
  throw Failure(FailureKind::InvalidCell, "第 " + std::to_string(row) + " 行，第 " + std::to_string(col) + " 列");
}

Grid::Grid() { Resize(2, 2); }

const Grid::Column& Grid::CheckedColumn(int col) const {
  if (col < 0 || col >= cols_) InvalidValue("列", col);
  return columns_[static_cast<std::size_t>(col)];
}

Grid::Column& Grid::CheckedColumn(int col) {
  // Casting const away is sound, as this overload runs only on a non-const grid.
  return const_cast<Column&>(static_cast<const Grid&>(*this).CheckedColumn(col));
}

void Grid::Resize(int rows, int cols) {
  columns_.resize(static_cast<std::size_t>(cols));
  // Columns just added have no cells yet, so every column is sized even when only the column count
  // changed.
  for (Column& column : columns_) column.cells.resize(static_cast<std::size_t>(rows));
  rows_ = rows;
  cols_ = cols;
}

void Grid::SetRows(int rows) {
  if (rows < 0) InvalidValue("行数", rows);
  if (rows != rows_) Resize(rows, cols_);
}

void Grid::SetCols(int cols) {
  if (cols < 0) InvalidValue("列数", cols);
  if (cols != cols_) Resize(rows_, cols);
}

void Grid::Clear() {
  // Cells hold offsets into texts_, so they are zeroed along with it; widths and alignments stay.
  for (Column& column : columns_) column.cells.assign(column.cells.size(), 0);
  texts_.Clear();
}

void Grid::SetFixedRows(int count) {
  // A count may equal rows_, unlike an index: with 3 rows, 3 passes and 4 fails.
  if (count < 0 || count > rows_) InvalidValue("固定行数", count);
  fixedRows_ = count;
}

void Grid::SetFixedCols(int count) {
  if (count < 0 || count > cols_) InvalidValue("固定列数", count);
  fixedCols_ = count;
}

int Grid::ColWidth(int col) const { return CheckedColumn(col).width; }

void Grid::SetColWidth(int col, int twips) { CheckedColumn(col).width = twips; }

Alignment Grid::ColAlignment(int col) const { return CheckedColumn(col).alignment; }

void Grid::SetColAlignment(int col, Alignment alignment) { CheckedColumn(col).alignment = alignment; }

void Grid::SetTopRow(int row) {
  if (row < 0 || row >= rows_) InvalidValue("首行", row);
  topRow_ = row;
}

}  // namespace table
