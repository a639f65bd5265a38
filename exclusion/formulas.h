#pragma once

#include <array>
#include <cstdint>
#include <memory_resource>
#include <string>

#include "exclusion/slot_table.h"
#include "history/line_list.h"
#include "table/grid.h"

namespace exclusion {

// Each formula has four terms (formulas.cpp holds them, with their notation).
inline constexpr int kTermsPerFormula = 4;

// What one slot's formula came to on a draw row.
struct SlotArithmetic {
  // Each term's value as the sum took it, in the formula's order.
  std::array<double, kTermsPerFormula> terms{};
  // The sum before its last conversion to 16 bits (a sum of doubles may
  // hold a fraction), that sum as a 16-bit whole number, and the exclusion
  // from 1 to 16 that the whole number reduces to.
  double sum = 0;
  std::int16_t whole = 0;
  int exclusion = 0;
};

// By column (1 to 12): each red cell of a draw row as the formulas took
// it, its value as read and the whole number it was rounded to for a digit
// or a digit sum; 0 for a cell that no formula reads, or takes a digit of.
// Where every cell read is two digits, the whole numbers are their values.
struct RowCells {
  std::array<double, 13> values{};
  std::array<std::int32_t, 13> wholes{};
  bool twoDigits = false;
};

// Every value the five formulas took from one draw row.
struct RowArithmetic {
  RowCells cells;
  // Slot t at index t - 1.
  std::array<SlotArithmetic, SlotTable::kSlots> bySlot{};
};

// The five formulas worked on draw row `row`, from its red cells as the
// table holds them. A value out of range is an overflow failure.
RowArithmetic ArithmeticOfRow(const table::Grid& grid, int row);

// How slot `slot` (1 to 5) of a row came out of its cells, in a few lines:
// the formula, the values it took with any rounding, and the reduction.
std::string DescribeSlot(const RowArithmetic& arithmetic, int slot);

// Slot `slot`'s formula (1 to 5) by the names of the cells it reads, as a
// derivation begins: "升序红3的个位 + 升序红2的个位 + 升序红2数字和的个位 + 3".
std::string FormulaText(int slot);

// The exclusion table of draw rows 1 to N of the grid, N being the
// history's last index, in memory.
SlotTable ComputeExclusions(const table::Grid& grid, const history::LineList& lines,
                            std::pmr::memory_resource* memory = std::pmr::get_default_resource());

}  // namespace exclusion
