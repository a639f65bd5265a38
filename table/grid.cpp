#include "table/grid.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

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
  throw Failure(FailureKind::InvalidCell,
                "第 " + std::to_string(row) + " 行，第 " + std::to_string(col) + " 列");
}

Grid::Grid() { Resize(2, 2); }

void Grid::CheckCol(int col) const {
  if (col < 0 || col >= cols_) InvalidValue("列", col);
}

void Grid::Resize(int rows, int cols) {
  columns_.resize(static_cast<std::size_t>(cols));
  for (Column& column : columns_) column.cells.resize(static_cast<std::size_t>(rows));
  rows_ = rows;
  cols_ = cols;
  Structural();
}

void Grid::Structural() {
  if (notify_) observer_->GridReset();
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
  for (Column& column : columns_) std::fill(column.cells.begin(), column.cells.end(), Cell{0});
  pool_.clear();
  Structural();
}

void Grid::SetFixedRows(int n) {
  if (n < 0 || n > rows_) InvalidValue("固定行数", n);
  if (n == fixedRows_) return;
  fixedRows_ = n;
  Structural();
}

void Grid::SetFixedCols(int n) {
  if (n < 0 || n > cols_) InvalidValue("固定列数", n);
  if (n == fixedCols_) return;
  fixedCols_ = n;
  Structural();
}

std::string_view Grid::PooledText(const Cell& cell) const {
  return pool_[static_cast<std::uint32_t>(cell)];
}

void Grid::SetPooledText(Cell& cell, std::string_view text) {
  if (cell & kPooled) {
    pool_[static_cast<std::uint32_t>(cell)].assign(text);
    return;
  }
  const auto index = static_cast<std::uint32_t>(pool_.size());
  pool_.emplace_back(text);
  cell = (cell & kColorBits) | kPooled | index;
}

std::uint8_t Grid::AddColor(std::uint32_t packed) {
  // Four bits of a cell hold the colour: 15 colours besides the default.
  if (paletteSize_ == palette_.size()) throw std::length_error("a grid holds at most 15 text colours");
  palette_[paletteSize_++] = packed;
  return static_cast<std::uint8_t>(paletteSize_);
}

std::optional<Rgb> Grid::CellForeColor(int row, int col) const {
  CheckCell(row, col);
  const auto index = static_cast<int>(At(row, col) >> kColorShift);
  if (index == 0) return std::nullopt;
  const std::uint32_t packed = palette_[static_cast<std::size_t>(index - 1)];
  return Rgb{static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
             static_cast<std::uint8_t>(packed)};
}

void Grid::SetColWidth(int col, int twips) {
  CheckCol(col);
  int& width = columns_[static_cast<std::size_t>(col)].width;
  if (width == twips) return;
  width = twips;
  Structural();
}

int Grid::ColWidth(int col) const {
  CheckCol(col);
  return columns_[static_cast<std::size_t>(col)].width;
}

void Grid::SetColAlignment(int col, Alignment alignment) {
  CheckCol(col);
  Alignment& current = columns_[static_cast<std::size_t>(col)].alignment;
  if (current == alignment) return;
  current = alignment;
  Structural();
}

Alignment Grid::ColAlignment(int col) const {
  CheckCol(col);
  return columns_[static_cast<std::size_t>(col)].alignment;
}

void Grid::SetTopRow(int row) {
  if (row < 0 || row >= rows_) InvalidValue("首行", row);
  topRow_ = row;
  if (observer_) observer_->TopRowChanged(row);
}

void Grid::SetVisible(bool visible) {
  visible_ = visible;
  if (observer_) observer_->VisibleChanged(visible);
}

void Grid::SetRedraw(bool on) {
  if (on == redraw_) return;
  redraw_ = on;
  notify_ = observer_ && redraw_;
  if (observer_) observer_->RedrawChanged(on);
}

void Grid::Adopt(Grid&& other) {
  GridObserver* const observer = observer_;
  *this = std::move(other);
  observer_ = observer;
  notify_ = observer_ && redraw_;
  if (!observer_) return;
  // With painting on, this stands for every change of shape and cells.
  observer_->RedrawChanged(redraw_);
  observer_->PlacementChanged();
  observer_->TopRowChanged(topRow_);
  observer_->VisibleChanged(visible_);
}

void Grid::SetPlacement(float left, float top, float width, float height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (observer_) observer_->PlacementChanged();
}

}  // namespace table
