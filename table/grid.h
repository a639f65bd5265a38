#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace table {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kBlue{0, 0, 255};

// Horizontal placement of a column's text; it is always centred vertically.
enum class Alignment : std::uint8_t { Left, Center, Right };

// Told of the grid's changes, so that a view can follow them. While painting
// is off the grid tells nothing of its cells, shape or layout; switching
// painting on again stands for all that changed meanwhile.
class GridObserver {
 public:
  virtual ~GridObserver() = default;
  virtual void RedrawChanged(bool on) = 0;
  // Shape, fixed counts, widths or alignments changed, or the grid was cleared.
  virtual void GridReset() = 0;
  virtual void CellChanged(int row, int col) = 0;
  virtual void VisibleChanged(bool visible) = 0;
  virtual void PlacementChanged() = 0;
  virtual void TopRowChanged(int row) = 0;
};

// The working table: rows and columns of texts with a text colour each, fixed
// rows and columns, column widths and alignments, placement in the window.
// Rows and columns count from 0; lengths are twips. Any index outside the
// grid is an invalid-cell failure.
//
// A cell takes eight bytes: texts of up to seven bytes (every number and
// issue of a well-formed history) are held in the cell itself, longer ones in
// a side pool, and the colour is an index into a small palette.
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
  void SetFixedRows(int n);
  void SetFixedCols(int n);

  // The text last written into the cell, empty if none.
  std::string_view TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, std::string_view text);

  // The current cell.
  int Row() const noexcept { return row_; }
  int Col() const noexcept { return col_; }
  void SetRow(int row);
  void SetCol(int col);

  // Sets the text colour of the current cell only.
  void SetCellForeColor(Rgb color);
  // SetTextMatrix(row, col, text), then SetRow(row), SetCol(col) and
  // SetCellForeColor(color), as one operation: a table's coloured cells are
  // written so.
  void SetColoredText(int row, int col, std::string_view text, Rgb color);
  // A cell's text colour; none while it has the default colour.
  std::optional<Rgb> CellForeColor(int row, int col) const;

  void SetColWidth(int col, int twips);
  int ColWidth(int col) const;
  void SetColAlignment(int col, Alignment alignment);
  Alignment ColAlignment(int col) const;

  // The first scrolling row shown.
  int TopRow() const noexcept { return topRow_; }
  void SetTopRow(int row);

  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool visible);

  // The painting switch: while off, changes are made but not drawn.
  bool Redraw() const noexcept { return redraw_; }
  void SetRedraw(bool on);

  // Placement in the window's client area, in twips.
  float Top() const noexcept { return top_; }
  float Left() const noexcept { return left_; }
  float Width() const noexcept { return width_; }
  float Height() const noexcept { return height_; }
  void SetPlacement(float left, float top, float width, float height);

  // Takes other's cells, shape and settings, as if they had been made here,
  // and tells this grid's observer of them all at once; the observer stays.
  // A table can so be built apart, where no view follows it, and shown.
  void Adopt(Grid&& other);

  // At most one observer; nullptr detaches it.
  void SetObserver(GridObserver* observer) noexcept {
    observer_ = observer;
    notify_ = observer_ && redraw_;
  }

  // The grid's default column width, for columns never given one.
  static constexpr int kDefaultColWidth = 960;

 private:
  static constexpr std::size_t kInline = 7;

  // A cell is one 64-bit word, so that writing one is a single store that
  // the compiler knows cannot change the grid's own members. In memory order
  // bytes 0-6 are the text (a pooled text's index in bytes 0-3) and byte 7
  // the meta byte: bits 0-2 the inline length, bit 3 pooled, bits 4-7 the
  // palette index, 0 for the default colour.
  using Cell = std::uint64_t;
  static_assert(std::endian::native == std::endian::little, "the meta byte is the cell's last byte in memory");
  static constexpr int kMetaShift = 56;
  static constexpr Cell kLengthBits = Cell{0x07} << kMetaShift;
  static constexpr Cell kPooled = Cell{0x08} << kMetaShift;
  static constexpr Cell kColorBits = Cell{0xF0} << kMetaShift;
  static constexpr int kColorShift = kMetaShift + 4;

  // Columns are stored apart, so that adding columns moves no cell.
  struct Column {
    int width = kDefaultColWidth;
    Alignment alignment = Alignment::Left;
    std::vector<Cell> cells;
  };

  [[noreturn]] static void InvalidCell(int row, int col);
  void CheckCell(int row, int col) const {
    if (static_cast<unsigned>(row) >= static_cast<unsigned>(rows_) ||
        static_cast<unsigned>(col) >= static_cast<unsigned>(cols_)) {
      InvalidCell(row, col);
    }
  }
  void CheckCol(int col) const;
  Cell& At(int row, int col) { return columns_[static_cast<std::size_t>(col)].cells[static_cast<std::size_t>(row)]; }
  const Cell& At(int row, int col) const {
    return columns_[static_cast<std::size_t>(col)].cells[static_cast<std::size_t>(row)];
  }
  // The text bytes and length of a text of at most kInline bytes, as the
  // cell holds them, gathered by two loads of fixed size that may overlap:
  // a few moves instead of a call.
  static Cell InlineWord(std::string_view text) {
    // Loads that are combined in registers: building the word in memory
    // from overlapping copies would stall on reading it back.
    const auto load = [](const char* from, auto width) {
      decltype(width) value;
      std::memcpy(&value, from, sizeof value);
      return Cell{value};
    };
    const char* from = text.data();
    const std::size_t n = text.size();
    Cell word = 0;
    if (n >= 4) {
      word = load(from, std::uint32_t{}) | load(from + n - 4, std::uint32_t{}) << 8 * (n - 4);
    } else if (n >= 2) {
      word = load(from, std::uint16_t{}) | load(from + n - 2, std::uint16_t{}) << 8 * (n - 2);
    } else if (n == 1) {
      word = static_cast<unsigned char>(from[0]);
    }
    return word | Cell{n} << kMetaShift;
  }
  // Writes the text into the cell, with the colour bits given.
  void StoreText(Cell& cell, std::string_view text, Cell colorBits);
  std::string_view PooledText(const Cell& cell) const;
  void SetPooledText(Cell& cell, std::string_view text);
  static std::uint32_t Packed(Rgb c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; }
  std::uint8_t PaletteIndex(Rgb color) {
    const std::uint32_t packed = Packed(color);
    // Cells are coloured in runs of one colour: the last one asked for first.
    if (lastIndex_ != 0 && palette_[lastIndex_ - 1u] == packed) return lastIndex_;
    for (std::size_t i = 0; i < paletteSize_; ++i) {
      if (palette_[i] == packed) return lastIndex_ = static_cast<std::uint8_t>(i + 1);
    }
    return lastIndex_ = AddColor(packed);
  }
  std::uint8_t AddColor(std::uint32_t packed);
  void Resize(int rows, int cols);
  void Structural();

  int rows_ = 0, cols_ = 0;
  int fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 0, col_ = 0;
  int topRow_ = 1;
  bool visible_ = true, redraw_ = true;
  float left_ = 120, top_ = 120, width_ = 2655, height_ = 1575;
  std::vector<Column> columns_;
  // Texts longer than a cell holds. A pooled cell that is rewritten reuses
  // its slot; Clear empties the pool.
  std::vector<std::string> pool_;
  // Palette index i (1 to 15) is palette_[i - 1], packed as 0xRRGGBB.
  std::array<std::uint32_t, 15> palette_{};
  std::size_t paletteSize_ = 0;
  std::uint8_t lastIndex_ = 0;
  GridObserver* observer_ = nullptr;
  // Whether changes are told: there is an observer and painting is on.
  bool notify_ = false;
};

// The cell operations that fill a table are defined here, to be inlined.

inline std::string_view Grid::TextMatrix(int row, int col) const {
  CheckCell(row, col);
  const Cell& cell = At(row, col);
  if (cell & kPooled) return PooledText(cell);
  return std::string_view(reinterpret_cast<const char*>(&cell), (cell & kLengthBits) >> kMetaShift);
}

[[gnu::always_inline]] inline void Grid::StoreText(Cell& cell, std::string_view text, Cell colorBits) {
  if (text.size() <= kInline) {
    // A pooled slot left behind here is freed by the next Clear.
    cell = InlineWord(text) | colorBits;
  } else {
    SetPooledText(cell, text);
    cell = (cell & ~kColorBits) | colorBits;
  }
}

[[gnu::always_inline]] inline void Grid::SetTextMatrix(int row, int col, std::string_view text) {
  CheckCell(row, col);
  Cell& cell = At(row, col);
  StoreText(cell, text, cell & kColorBits);
  if (notify_) observer_->CellChanged(row, col);
}

inline void Grid::SetRow(int row) {
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(rows_)) InvalidCell(row, col_);
  row_ = row;
}

inline void Grid::SetCol(int col) {
  if (static_cast<unsigned>(col) >= static_cast<unsigned>(cols_)) InvalidCell(row_, col);
  col_ = col;
}

inline void Grid::SetCellForeColor(Rgb color) {
  CheckCell(row_, col_);
  Cell& cell = At(row_, col_);
  cell = (cell & ~kColorBits) | Cell{PaletteIndex(color)} << kColorShift;
  if (notify_) observer_->CellChanged(row_, col_);
}

[[gnu::always_inline]] inline void Grid::SetColoredText(int row, int col, std::string_view text, Rgb color) {
  CheckCell(row, col);
  Cell& cell = At(row, col);
  StoreText(cell, text, Cell{PaletteIndex(color)} << kColorShift);
  row_ = row;
  col_ = col;
  if (notify_) observer_->CellChanged(row, col);
}

}  // namespace table
