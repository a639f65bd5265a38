#pragma once

#include <string>

#include "table/grid.h"

namespace testing_support {

// One grid row as "text:colour|text:colour|...", the colour as r (red),
// m (magenta) or b (blue), and nothing for the default colour: columns first
// to last inclusive.
inline std::string RowText(const table::Grid& grid, int row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) {
    if (c > first) out += '|';
    out += grid.TextMatrix(row, c);
    switch (grid.CellForeColor(row, c)) {
      case table::Color::Default: break;
      case table::Color::Red: out += ":r"; break;
      case table::Color::Magenta: out += ":m"; break;
      case table::Color::Blue: out += ":b"; break;
    }
  }
  return out;
}

}  // namespace testing_support
