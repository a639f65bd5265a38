#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "history/history.h"
#include "table/grid.h"

namespace exclusion {

// The five exclusion numbers of every draw, indexed by draw 1 to N and slot
// 1 to 5. Each entry is a two-digit text from "01" to "16", or empty before
// it is computed.
class ExclusionTable {
 public:
  ExclusionTable() = default;
  explicit ExclusionTable(int draws);

  int Draws() const noexcept { return static_cast<int>(entries_.size() / 5); }
  // Entry (draw, slot); an index outside the table is a subscript failure.
  std::string_view Text(int draw, int slot) const;
  // Stores n, 1 to 16, as its two-digit text.
  void Set(int draw, int slot, int n);

 private:
  using Entry = std::array<char, 2>;  // {0, 0} while empty
  // The entry's place in entries_, after checking both indices.
  std::size_t Index(int draw, int slot) const {
    if (draw < 1 || draw > Draws() || slot < 1 || slot > 5) OutOfRange(draw, slot);
    return static_cast<std::size_t>(draw - 1) * 5 + static_cast<std::size_t>(slot - 1);
  }
  [[noreturn]] static void OutOfRange(int draw, int slot);
  std::vector<Entry> entries_;
};

// The five exclusions of one draw row, read back from its red cells: R1 to
// R6 in columns 1 to 6, S1 to S6 in columns 7 to 12. Slot t of the result
// is index t - 1.
std::array<int, 5> RowExclusions(const table::Grid& grid, int row);

// The exclusion table of draw rows 1 to N of the grid.
ExclusionTable ComputeExclusions(const table::Grid& grid, const history::HistoryLines& lines);

// Computes the exclusions, adds five columns holding slots 5 to 1 of every
// draw, colours red each one that equals the next draw's blue text, and
// gives the table its final layout.
void ShowExclusions(table::Grid& grid, const history::HistoryLines& lines, ExclusionTable& table);

}  // namespace exclusion
