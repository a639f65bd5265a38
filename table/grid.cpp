#include "table/grid.h"

#include <algorithm>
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

const Grid::Column& Grid::ColumnAt(int col) const {
  if (col < 0 || col >= cols_) InvalidValue("列", col);
  return columns_[static_cast<std::size_t>(col)];
}

Grid::Column& Grid::ColumnAt(int col) { return const_cast<Column&>(static_cast<const Grid&>(*this).ColumnAt(col)); }

void Grid::Column::Widen() {
  wideCells.resize(narrowCells.size());
  for (std::size_t row = 0; row < narrowCells.size(); ++row) {
    const std::uint32_t word = narrowCells[row];
    wideCells[row] = (word & 0x3FFF) | (word >> 14) << 30;
  }
  narrowCells = {};
  wide = true;
}

void Grid::Column::Resize(int rows) {
  if (wide) {
    wideCells.resize(static_cast<std::size_t>(rows));
  } else {
    narrowCells.resize(static_cast<std::size_t>(rows));
  }
}

void Grid::Resize(int rows, int cols) {
  columns_.resize(static_cast<std::size_t>(cols));
  for (Column& column : columns_) column.Resize(rows);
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
  // Every cell empty and two bytes again.
  for (Column& column : columns_) {
    column.wideCells = {};
    column.wide = false;
    column.narrowCells.assign(static_cast<std::size_t>(rows_), 0);
  }
  texts_.Clear();
}

void Grid::SetFixedRows(int count) {
  if (count < 0 || count > rows_) InvalidValue("固定行数", count);
  fixedRows_ = count;
}

void Grid::SetFixedCols(int count) {
  if (count < 0 || count > cols_) InvalidValue("固定列数", count);
  fixedCols_ = count;
}

int Grid::ColWidth(int col) const { return ColumnAt(col).width; }

void Grid::SetColWidth(int col, int twips) { ColumnAt(col).width = twips; }

Alignment Grid::ColAlignment(int col) const { return ColumnAt(col).alignment; }

void Grid::SetColAlignment(int col, Alignment alignment) { ColumnAt(col).alignment = alignment; }

void Grid::SetTopRow(int row) {
  if (row < 0 || row >= rows_) InvalidValue("首行", row);
  topRow_ = row;
}

}  // namespace table
