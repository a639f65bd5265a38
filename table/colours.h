#pragma once

#include <cstdint>

// Every colour the table draws, in one place: the cells' text colours, the
// warning background of a flag, the grid lines, and the selection's
// highlight and the current cell's frame. The view, the copy and
// the tests all take them from here.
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

// The background of a flagged issue, and of the corner where the file is
// flagged: a light warning colour, the same for every flag, under the text.
inline constexpr Rgb kFlagBackground{255, 235, 156};

// The lines between cells, whatever the desktop's style draws them in.
inline constexpr Rgb kGridLines{192, 192, 192};

// A selected cell: a light highlight under the cell's own text colour and
// underline, as spreadsheets draw a selection, so that a selected row still
// tells every colour; and the frame round the current cell.
inline constexpr Rgb kSelectionBackground{204, 228, 255};
inline constexpr Rgb kCurrentCellFrame{0, 84, 166};

}  // namespace table
