#include "table/grid.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "common/failure.h"

namespace table {

using common::Failure;
using common::FailureKind;

namespace {

[[noreturn]] void InvalidCell(int row, int col) {
  throw Failure(FailureKind::InvalidCell,
                "第 " + std::to_string(row) + " 行，第 " + std::to_string(col) + " 列");
}

[[noreturn]] void InvalidValue(const char* what, int value) {
  throw Failure(FailureKind::InvalidCell, std::string(what) + " " + std::to_string(value));
}

}  // namespace

Grid::Grid() { Resize(2, 2); }

void Grid::CheckCell(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) InvalidCell(row, col);
}

void Grid::CheckCol(int col) const {
  if (col < 0 || col >= cols_) InvalidValue("列", col);
}

void Grid::Resize(int rows, int cols) {
  if (cols == cols_) {
    cells_.resize(static_cast<std::size_t>(rows) * cols);
  } else {
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * cols);
    const int keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
    for (int r = 0; r < keepRows; ++r) {
      std::copy_n(&At(r, 0), keepCols, &cells[static_cast<std::size_t>(r) * cols]);
    }
    cells_.swap(cells);
  }
  rows_ = rows;
  cols_ = cols;
  columns_.resize(static_cast<std::size_t>(cols));
  Structural();
}

void Grid::Structural() {
  if (observer_ && redraw_) observer_->GridReset();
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
  std::fill(cells_.begin(), cells_.end(), Cell{});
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

std::string_view Grid::TextMatrix(int row, int col) const {
  CheckCell(row, col);
  const Cell& cell = At(row, col);
  if (cell.meta & kPooled) {
    std::uint32_t index;
    std::memcpy(&index, cell.bytes.data(), sizeof index);
    return pool_[index];
  }
  return std::string_view(cell.bytes.data(), cell.meta & kLengthMask);
}

void Grid::SetTextMatrix(int row, int col, std::string_view text) {
  CheckCell(row, col);
  Cell& cell = At(row, col);
  const std::uint8_t color = cell.meta & 0xF0;
  if (text.size() <= kInline) {
    // A pooled slot left behind here is freed by the next Clear.
    std::memcpy(cell.bytes.data(), text.data(), text.size());
    cell.meta = static_cast<std::uint8_t>(color | text.size());
  } else {
    std::uint32_t index;
    if (cell.meta & kPooled) {
      std::memcpy(&index, cell.bytes.data(), sizeof index);
      pool_[index].assign(text);
    } else {
      index = static_cast<std::uint32_t>(pool_.size());
      pool_.emplace_back(text);
      std::memcpy(cell.bytes.data(), &index, sizeof index);
    }
    cell.meta = static_cast<std::uint8_t>(color | kPooled);
  }
  if (observer_ && redraw_) observer_->CellChanged(row, col);
}

void Grid::SetRow(int row) {
  if (row < 0 || row >= rows_) InvalidCell(row, col_);
  row_ = row;
}

void Grid::SetCol(int col) {
  if (col < 0 || col >= cols_) InvalidCell(row_, col);
  col_ = col;
}

std::uint8_t Grid::PaletteIndex(Rgb color) {
  const auto it = std::find(palette_.begin(), palette_.end(), color);
  if (it != palette_.end()) return static_cast<std::uint8_t>(it - palette_.begin() + 1);
  // Four bits of a cell hold the colour: 15 colours besides the default.
  if (palette_.size() == 15) throw std::length_error("a grid holds at most 15 text colours");
  palette_.push_back(color);
  return static_cast<std::uint8_t>(palette_.size());
}

void Grid::SetCellForeColor(Rgb color) {
  CheckCell(row_, col_);
  Cell& cell = At(row_, col_);
  cell.meta = static_cast<std::uint8_t>((cell.meta & 0x0F) | (PaletteIndex(color) << 4));
  if (observer_ && redraw_) observer_->CellChanged(row_, col_);
}

std::optional<Rgb> Grid::CellForeColor(int row, int col) const {
  CheckCell(row, col);
  const int index = At(row, col).meta >> 4;
  if (index == 0) return std::nullopt;
  return palette_[static_cast<std::size_t>(index - 1)];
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
  if (observer_) observer_->RedrawChanged(on);
}

void Grid::SetPlacement(float left, float top, float width, float height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (observer_) observer_->PlacementChanged();
}

}  // namespace table
