#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "exclusion/slot_table.h"
#include "history/line_list.h"
#include "table/grid.h"

namespace exclusion {

// One slot's arithmetic: K after its first sum (slot 5, a sum of one step,
// has A there), the whole sum as computed (for slots 2, 3 and 5 a sum of
// doubles), K before the reduction (the sum as a 16-bit whole number), and
// the number n from 1 to 16 that K reduces to.
struct SlotWorking {
  std::int16_t first = 0;
  double sum = 0;
  std::int16_t value = 0;
  int number = 0;
};

// Every value that the five formulas of one draw row used, by the cells'
// columns: R1 to R6 are columns 1 to 6, S1 to S6 columns 7 to 12.
struct RowWorking {
  // V: the values of the cells read (all but R3 and S5, which stay 0).
  std::array<double, 13> values{};
  // L: the 32-bit whole numbers of the cells taken so (S1 to S4, S6, R5, R6).
  std::array<std::int32_t, 13> wholes{};
  // V(R2) and V(S2) as 16-bit whole numbers, and their digit sums A and B.
  std::int16_t wholeR2 = 0, wholeS2 = 0, digitSumR2 = 0, digitSumS2 = 0;
  // Slot t at index t - 1.
  std::array<SlotWorking, SlotTable::kSlots> bySlot{};
};

// The five exclusions of draw row `row`, computed from its red cells as the
// table holds them. A value out of range is an overflow failure.
RowWorking WorkRow(const table::Grid& grid, int row);

// How slot `slot` (1 to 5) of a row came out of its numbers, in a few lines:
// the formula, the values it used with any rounding, and the reduction.
std::string DescribeSlot(const RowWorking& work, int slot);

// Slot `slot`'s formula (1 to 5) by the names of the cells it reads, as a
// derivation begins: "升序红3个位 + 升序红2个位 + 升序红2数字和 + 3".
std::string FormulaText(int slot);

// The exclusion table of draw rows 1 to N of the grid, N being the
// history's last index.
SlotTable ComputeExclusions(const table::Grid& grid, const history::LineList& lines);

}  // namespace exclusion
