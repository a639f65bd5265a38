#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "table/colours.h"
#include "table/text_store.h"

namespace table {

// Horizontal placement of a column's text, left until a layout centres it;
// it is always centred vertically.
enum class Alignment : std::uint8_t { Left, Center };

// The working table: rows and columns of texts with a text colour each, fixed
// rows and columns, column widths and alignments, the first scrolling row
// shown, placement, and the visibility switch. A plain value:
// it draws nothing and tells no one of its changes; a view shows it once it
// is finished. Rows and columns count from 0; lengths are twips. Any index
// outside the grid is an invalid-cell failure.
class Grid {
 public:
  // The design-time grid: 2 rows, 2 columns, one fixed row and one fixed
  // column, placed at 120, 120 twips, 2,655 wide and 1,575 high.
  Grid();

  int Rows() const noexcept { return rows_; }
  int Cols() const noexcept { return cols_; }
  // Resizing keeps the text and colour of every cell that still exists;
  // new cells are empty.
  void SetRows(int rows);
  void SetCols(int cols);

  // Empties every cell: texts and colours.
  void Clear();

  int FixedRows() const noexcept { return fixedRows_; }
  int FixedCols() const noexcept { return fixedCols_; }
  void SetFixedRows(int count);
  void SetFixedCols(int count);

  // The cell operations are defined here, where a fill or a read of the
  // table can inline them: a load makes a million of them.

  // The text last written into the cell, empty if none.
  std::string_view TextMatrix(int row, int col) const { return texts_.Text(TextStore::Ref{CellAt(row, col) & kTextBits}); }
  void SetTextMatrix(int row, int col, std::string_view text) {
    std::uint32_t& cell = CellAt(row, col);
    cell = (cell & ~kTextBits) | texts_.Add(text).offset;
  }

  // Writes the cell's text and colours it, in one write: a text colour is
  // given to the cell it is written into, never to another.
  void SetColoredText(int row, int col, std::string_view text, Color color) {
    std::uint32_t& cell = CellAt(row, col);
    cell = texts_.Add(text).offset | static_cast<std::uint32_t>(color) << kColorShift;
  }
  // The colour a view paints the cell's text in; the program's own steps
  // never read a colour back.
  Color CellForeColor(int row, int col) const { return static_cast<Color>(CellAt(row, col) >> kColorShift); }

  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  Alignment ColAlignment(int col) const;
  void SetColAlignment(int col, Alignment alignment);

  // The first scrolling row shown.
  int TopRow() const noexcept { return topRow_; }
  void SetTopRow(int row);

  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible) noexcept { visible_ = visible; }

  // Placement in the window's client area, in twips.
  float Left() const noexcept { return left_; }
  float Top() const noexcept { return top_; }
  float Width() const noexcept { return width_; }
  float Height() const noexcept { return height_; }
  void SetPlacement(float left, float top, float width, float height) noexcept {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
  }

  // The grid's default column width, for columns never given one.
  static constexpr int kDefaultColWidth = 960;

 private:
  // A cell is one word: its colour in the top two bits, its text's place in
  // the store below them. Columns are stored apart, so that adding columns
  // moves no cell.
  static constexpr int kColorShift = 30;
  static constexpr std::uint32_t kTextBits = (std::uint32_t{1} << kColorShift) - 1;
  static_assert(TextStore::kMaxBytes - 1 <= kTextBits, "every offset of the store fits a cell");

  struct Column {
    int width = kDefaultColWidth;
    Alignment alignment = Alignment::Left;
    std::vector<std::uint32_t> cells;
  };

  // The cell, after checking its indices.
  std::uint32_t& CellAt(int row, int col) {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) InvalidCell(row, col);
    return columns_[static_cast<std::size_t>(col)].cells[static_cast<std::size_t>(row)];
  }
  std::uint32_t CellAt(int row, int col) const { return const_cast<Grid&>(*this).CellAt(row, col); }
  [[noreturn]] static void InvalidCell(int row, int col);
  // The column, after checking its index.
  const Column& CheckedColumn(int col) const;
  Column& CheckedColumn(int col);
  void Resize(int rows, int cols);

  int rows_ = 0, cols_ = 0;
  int fixedRows_ = 1, fixedCols_ = 1;
  int topRow_ = 1;
  bool visible_ = true;
  float left_ = 120, top_ = 120, width_ = 2655, height_ = 1575;
  std::vector<Column> columns_;
  // Every text written; a rewritten cell's old text stays until Clear.
  TextStore texts_;
};

}  // namespace table
