#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "table/text_store.h"

namespace table {

// The text colours of the table's cells; Default is the view's own.
enum class Color : std::uint8_t { Default, Red, Magenta, Blue };

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour a cell's text is painted in; none for Default.
constexpr Rgb RgbOf(Color color) {
  switch (color) {
    case Color::Red: return {255, 0, 0};
    case Color::Magenta: return {255, 0, 255};
    case Color::Blue: return {0, 0, 255};
    case Color::Default: break;
  }
  return {};
}

// Horizontal placement of a column's text; it is always centred vertically.
enum class Alignment : std::uint8_t { Left, Center, Right };

// The working table: rows and columns of texts with a text colour each, fixed
// rows and columns, column widths and alignments, the first scrolling row
// shown, placement, and the visibility and painting switches. A plain value:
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

  // The cell operations are inlined where a table is filled or read: a
  // load makes a million of them.

  // The text last written into the cell, empty if none.
  [[gnu::always_inline]] std::string_view TextMatrix(int row, int col) const {
    CheckCell(row, col);
    const Column& column = columns_[static_cast<std::size_t>(col)];
    return texts_.Text(TextStore::Ref{column.Word(row) & column.TextMask()});
  }
  // common::TwoDigitValue(TextMatrix(row, col)): the number of a cell that
  // holds exactly two digits, else -1, without reading its text.
  [[gnu::always_inline]] int TwoDigitValueAt(int row, int col) const {
    CheckCell(row, col);
    const Column& column = columns_[static_cast<std::size_t>(col)];
    return TextStore::TwoDigitValueOf(TextStore::Ref{column.Word(row) & column.TextMask()});
  }
  [[gnu::always_inline]] void SetTextMatrix(int row, int col, std::string_view text) {
    CheckCell(row, col);
    Column& column = columns_[static_cast<std::size_t>(col)];
    const TextStore::Ref ref = texts_.Add(text);
    if (ref.offset > column.TextMask()) column.Widen();
    column.SetWord(row, (column.Word(row) & ~column.TextMask()) | ref.offset);
  }

  // The current cell.
  int Row() const noexcept { return row_; }
  int Col() const noexcept { return col_; }
  [[gnu::always_inline]] void SetRow(int row) {
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(rows_)) InvalidCell(row, col_);
    row_ = row;
  }
  [[gnu::always_inline]] void SetCol(int col) {
    if (static_cast<unsigned>(col) >= static_cast<unsigned>(cols_)) InvalidCell(row_, col);
    col_ = col;
  }

  // Sets the text colour of the current cell only.
  [[gnu::always_inline]] void SetCellForeColor(Color color) {
    CheckCell(row_, col_);
    Column& column = columns_[static_cast<std::size_t>(col_)];
    const std::uint32_t word = column.Word(row_);
    column.SetWord(row_, (word & column.TextMask()) | static_cast<std::uint32_t>(color) << column.ColorShift());
  }
  [[gnu::always_inline]] Color CellForeColor(int row, int col) const {
    CheckCell(row, col);
    const Column& column = columns_[static_cast<std::size_t>(col)];
    return static_cast<Color>(column.Word(row) >> column.ColorShift());
  }

  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  Alignment ColAlignment(int col) const;
  void SetColAlignment(int col, Alignment alignment);

  // The first scrolling row shown.
  int TopRow() const noexcept { return topRow_; }
  void SetTopRow(int row);

  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible) noexcept { visible_ = visible; }

  // The painting switch: off while a batch of changes is made.
  bool Redraw() const noexcept { return redraw_; }
  void SetRedraw(bool on) noexcept { redraw_ = on; }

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
  // Columns are stored apart, so that adding columns moves no cell. A cell
  // is one word: its text's place in the store, and its colour in the top
  // two bits. The word takes two bytes while every text of the column lies
  // near the store's start (the shared ones, "00" to "99" and the empty
  // text, are all of a well-formed history's cells but the issues; the
  // headers are among the first texts stored), and four once one lies
  // further, so that a load touches as little fresh memory as it can.
  struct Column {
    int width = kDefaultColWidth;
    Alignment alignment = Alignment::Left;
    bool wide = false;
    std::vector<std::uint16_t> narrowCells;
    std::vector<std::uint32_t> wideCells;

    std::uint32_t Word(int row) const {
      const auto at = static_cast<std::size_t>(row);
      return wide ? wideCells[at] : narrowCells[at];
    }
    void SetWord(int row, std::uint32_t word) {
      const auto at = static_cast<std::size_t>(row);
      if (wide) {
        wideCells[at] = word;
      } else {
        narrowCells[at] = static_cast<std::uint16_t>(word);
      }
    }
    int ColorShift() const { return wide ? 30 : 14; }
    std::uint32_t TextMask() const { return (std::uint32_t{1} << ColorShift()) - 1; }
    // Four bytes a cell from now on.
    void Widen();
    void Resize(int rows);
  };
  static_assert(TextStore::kNearBytes == std::uint32_t{1} << 14 && TextStore::kMaxBytes <= std::uint32_t{1} << 30,
                "a narrow cell's text bits hold the near offsets, a wide cell's every offset");

  [[noreturn]] static void InvalidCell(int row, int col);
  void CheckCell(int row, int col) const {
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(rows_) ||
        static_cast<unsigned>(col) >= static_cast<unsigned>(cols_)) {
      InvalidCell(row, col);
    }
  }
  const Column& ColumnAt(int col) const;
  Column& ColumnAt(int col);
  void Resize(int rows, int cols);

  int rows_ = 0, cols_ = 0;
  int fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 0, col_ = 0;
  int topRow_ = 1;
  bool visible_ = true, redraw_ = true;
  float left_ = 120, top_ = 120, width_ = 2655, height_ = 1575;
  std::vector<Column> columns_;
  // Every text written; a rewritten cell's old text stays until Clear.
  TextStore texts_;
};

}  // namespace table
