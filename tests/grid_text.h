#pragma once

#include <string>

#include "table/grid.h"

namespace testing_support {

// One grid row as "text:colour|text:colour|...", the colour as r (red),
// m (magenta), b (blue), a hex triple for any other, and nothing for the
// default colour: columns first to last inclusive.
inline std::string RowText(const table::Grid& grid, int row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) {
    if (c > first) out += '|';
    out += grid.TextMatrix(row, c);
    if (const auto color = grid.CellForeColor(row, c)) {
      out += ':';
      if (*color == table::kRed) {
        out += 'r';
      } else if (*color == table::kMagenta) {
        out += 'm';
      } else if (*color == table::kBlue) {
        out += 'b';
      } else {
        out += std::to_string(color->r) + "," + std::to_string(color->g) + "," + std::to_string(color->b);
      }
    }
  }
  return out;
}

}  // namespace testing_support
