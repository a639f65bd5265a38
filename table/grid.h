#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "table/text_store.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// outside the grid is an invalid-cell failure. The cells and texts are taken
// from the memory resource the grid is made with; a copy's from the default
// one.
class Grid {
 public:
  // The design-time grid: 2 rows, 2 columns, one fixed row and one fixed
  // column, placed at 120, 120 twips, 2,655 wide and 1,575 high.
  explicit Grid(std::pmr::memory_resource* memory = std::pmr::get_default_resource());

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
    return texts_.Text(ColumnAt(col).TextRef(row));
  }
  // common::TwoDigitValue(TextMatrix(row, col)): the number of a cell that
  // holds exactly two digits, else -1, without reading its text.
  [[gnu::always_inline]] int TwoDigitValueAt(int row, int col) const {
    CheckCell(row, col);
    return TwoDigitValueOfCell(ColumnAt(col).Cell(row));
  }
  // TwoDigitValueAt(firstRow + k, col) into numbers[k] for each k, and
  // whether every one is two digits: the rows are checked as one run, and
  // their cells read side by side.
  template <std::size_t kRows>
  [[gnu::always_inline]] bool TwoDigitValuesAt(int firstRow, int col, std::array<std::int16_t, kRows>& numbers) const {
    static_assert(kRows > 0);
    CheckCell(firstRow, col);
    CheckCell(firstRow + static_cast<int>(kRows) - 1, col);
    const std::uint16_t* cells = ColumnAt(col).cells.data() + firstRow;
#if defined(__SSE2__)
    if constexpr (kRows == 8) {
      // Eight cells side by side, their text places less the first shared
      // one's: a text is a number where that is 0 to 399, its quarter.
      static_assert(TextStore::kTwoDigitStride == 4, "a number is its place shifted right by two");
      const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells));
      const __m128i shared = _mm_sub_epi16(_mm_and_si128(words, _mm_set1_epi16(kTextBits)),
                                           _mm_set1_epi16(static_cast<short>(TextStore::kTwoDigitOffset)));
      const __m128i isNumber =
          _mm_and_si128(_mm_cmpgt_epi16(shared, _mm_set1_epi16(-1)),
                        _mm_cmplt_epi16(shared, _mm_set1_epi16(static_cast<short>(TextStore::kTwoDigitStride * 100))));
      const __m128i values = _mm_or_si128(_mm_and_si128(isNumber, _mm_srai_epi16(shared, 2)),
                                          _mm_andnot_si128(isNumber, _mm_set1_epi16(-1)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(numbers.data()), values);
      return _mm_movemask_epi8(isNumber) == 0xFFFF;
    }
#endif
    bool twoDigits = true;
    for (std::size_t k = 0; k < kRows; ++k) {
      const int number = TwoDigitValueOfCell(cells[k]);
      twoDigits &= number >= 0;
      numbers[k] = static_cast<std::int16_t>(number);
    }
    return twoDigits;
  }
  [[gnu::always_inline]] void SetTextMatrix(int row, int col, std::string_view text) {
    CheckCell(row, col);
    WriteText(row, col, texts_.Add(text));
  }
  // SetTextMatrix(row, col, common::TwoDigitText(number.value)), without
  // reading the text.
  [[gnu::always_inline]] void SetTextMatrix(int row, int col, common::TwoDigits number) {
    CheckCell(row, col);
    WriteTextBits(row, col, TextStore::Add(number).offset);
  }
  // SetTextMatrix(row, col, text), SetRow(row), SetCol(col) and then
  // SetCellForeColor(color), as one write of the cell: the table's coloured
  // cells are each written and coloured in turn.
  [[gnu::always_inline]] void SetColoredText(int row, int col, std::string_view text, Color color) {
    CheckCell(row, col);
    WriteColoredText(row, col, texts_.Add(text), color);
  }
  [[gnu::always_inline]] void SetColoredText(int row, int col, common::TwoDigits number, Color color) {
    CheckCell(row, col);
    WriteColoredTextBits(row, col, TextStore::Add(number).offset, color);
  }

  // SetColoredText(row, firstCol + k, common::TwoDigits{numbers[k]}, color)
  // for each k in turn, each number from 0 to 99: a row's reds are written
  // so, each cell's write its word's alone. As the writes one by one would,
  // the first cell past the last column fails once those before it are
  // written.
  [[gnu::always_inline]] void SetColoredTexts(int row, int firstCol, std::span<const int> numbers, Color color) {
    if (numbers.empty()) return;
    CheckCell(row, firstCol);
    const int count = static_cast<int>(numbers.size());
    const int written = std::min(count, cols_ - firstCol);
    const unsigned colorBits = static_cast<unsigned>(color) << kColorShift;
    for (int k = 0; k < written; ++k) {
      ColumnAt(firstCol + k).Cell(row) = static_cast<std::uint16_t>(
          colorBits | TextStore::Add(common::TwoDigits{numbers[static_cast<std::size_t>(k)]}).offset);
    }
    row_ = row;
    col_ = firstCol + written - 1;
    if (written < count) InvalidCell(row, firstCol + written);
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
    std::uint16_t& cell = ColumnAt(col_).Cell(row_);
    cell = static_cast<std::uint16_t>((cell & kTextBits) | static_cast<unsigned>(color) << kColorShift);
  }
  [[gnu::always_inline]] Color CellForeColor(int row, int col) const {
    CheckCell(row, col);
    return static_cast<Color>(ColumnAt(col).Cell(row) >> kColorShift);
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
  // is one 16-bit word: its colour in the top two bits, and below them its
  // text's place in the store, where that lies near the store's start (the
  // shared texts, "00" to "99" and the empty one, are all of a well-formed
  // history's cells but the issues; the headers are among the first texts
  // stored). A cell whose text lies further holds kFarText there, and the
  // place is in the column's farTexts, which a column has only from its
  // first such text on: a load touches as little fresh memory as it can,
  // and reading a cell's colour or number takes its word alone.
  static constexpr std::uint16_t kTextBits = 0x3FFF;
  static constexpr std::uint16_t kFarText = kTextBits;
  static constexpr int kColorShift = 14;
  static_assert(TextStore::kNearBytes == kFarText + 1,
                "a near text takes two bytes at least: every near offset of a stored text is below kFarText");
  static_assert(TextStore::kTwoDigitOffset + TextStore::kTwoDigitStride * 99 < kFarText,
                "the shared texts lie near: a number's cell holds its text's place");

  // Made with the grid's memory resource, wherever columns_ makes one.
  struct Column {
    using allocator_type = std::pmr::polymorphic_allocator<>;
    explicit Column(const allocator_type& memory) : cells(memory), farTexts(memory) {}
    Column(const Column& other, const allocator_type& memory)
        : width(other.width), alignment(other.alignment), cells(other.cells, memory), farTexts(other.farTexts, memory) {}
    Column(Column&& other, const allocator_type& memory)
        : width(other.width),
          alignment(other.alignment),
          cells(std::move(other.cells), memory),
          farTexts(std::move(other.farTexts), memory) {}
    Column(const Column&) = default;
    Column(Column&&) = default;
    Column& operator=(const Column&) = default;
    Column& operator=(Column&&) = default;

    int width = kDefaultColWidth;
    Alignment alignment = Alignment::Left;
    std::pmr::vector<std::uint16_t> cells;
    std::pmr::vector<std::uint32_t> farTexts;

    std::uint16_t& Cell(int row) { return cells[static_cast<std::size_t>(row)]; }
    std::uint16_t Cell(int row) const { return cells[static_cast<std::size_t>(row)]; }
    TextStore::Ref TextRef(int row) const {
      const std::uint32_t offset = Cell(row) & kTextBits;
      return TextStore::Ref{offset != kFarText ? offset : farTexts[static_cast<std::size_t>(row)]};
    }
    void Resize(int rows);
    // Gives the column a far text's place for every row, its first far text
    // about to be written.
    void AddFarTexts();
  };

  // The number of a cell's text where it is two digits, else -1, told by the
  // cell's word alone: a far text is never one of the shared ones.
  [[gnu::always_inline]] static int TwoDigitValueOfCell(std::uint16_t cell) {
    return TextStore::TwoDigitValueOf(TextStore::Ref{std::uint32_t{cell} & kTextBits});
  }
  [[gnu::always_inline]] const Column& ColumnAt(int col) const { return columns_[static_cast<std::size_t>(col)]; }
  [[gnu::always_inline]] Column& ColumnAt(int col) { return columns_[static_cast<std::size_t>(col)]; }
  // The text bits of cell (row, col) for the stored text ref; a far text's
  // place is kept in the column's farTexts.
  [[gnu::always_inline]] std::uint32_t TextBits(int row, int col, TextStore::Ref ref) {
    return ref.offset < kFarText ? ref.offset : SetFarText(ColumnAt(col), row, ref);
  }
  // The writes of a valid cell, of a stored text or of its text bits
  // themselves: a shared text lies near, and is its own text bits.
  [[gnu::always_inline]] void WriteText(int row, int col, TextStore::Ref ref) {
    WriteTextBits(row, col, TextBits(row, col, ref));
  }
  [[gnu::always_inline]] void WriteTextBits(int row, int col, std::uint32_t bits) {
    std::uint16_t& cell = ColumnAt(col).Cell(row);
    cell = static_cast<std::uint16_t>((cell & ~kTextBits) | bits);
  }
  [[gnu::always_inline]] void WriteColoredText(int row, int col, TextStore::Ref ref, Color color) {
    WriteColoredTextBits(row, col, TextBits(row, col, ref), color);
  }
  [[gnu::always_inline]] void WriteColoredTextBits(int row, int col, std::uint32_t bits, Color color) {
    row_ = row;
    col_ = col;
    ColumnAt(col).Cell(row) = static_cast<std::uint16_t>(static_cast<unsigned>(color) << kColorShift | bits);
  }
  // Keeps the place of a far text for the cell, and gives its text bits.
  [[gnu::always_inline]] static std::uint32_t SetFarText(Column& column, int row, TextStore::Ref ref) {
    if (column.farTexts.empty()) column.AddFarTexts();
    column.farTexts[static_cast<std::size_t>(row)] = ref.offset;
    return kFarText;
  }
  [[noreturn]] static void InvalidCell(int row, int col);
  void CheckCell(int row, int col) const {
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(rows_) ||
        static_cast<unsigned>(col) >= static_cast<unsigned>(cols_)) {
      InvalidCell(row, col);
    }
  }
  // The column, after checking its index.
  const Column& CheckedColumn(int col) const;
  Column& CheckedColumn(int col);
  void Resize(int rows, int cols);

  int rows_ = 0, cols_ = 0;
  int fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 0, col_ = 0;
  int topRow_ = 1;
  bool visible_ = true, redraw_ = true;
  float left_ = 120, top_ = 120, width_ = 2655, height_ = 1575;
  std::pmr::vector<Column> columns_;
  // Every text written; a rewritten cell's old text stays until Clear.
  TextStore texts_;
};

}  // namespace table
