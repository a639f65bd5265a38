#pragma once

#include <array>
#include <cstdint>

#include "exclusion/slot_table.h"
#include "history/line_list.h"
#include "table/columns.h"
#include "table/grid.h"

namespace exclusion {

// The notation of the formulas. Each formula is a sum of four terms. A term
// is a constant, or one part of a red cell:
// - its value: the number its text begins with (NumberFromText), a double;
// - its ones digit or its tens digit: the value rounded to a 32-bit whole
//   number, and that number's remainder or whole quotient divided by 10
//   (the remainder keeps the sign, the quotient is truncated towards zero);
// - the ones digit of its digit sum: the value rounded to a 16-bit whole
//   number, whose ones and tens digits are added and the ones digit of that
//   sum kept (19 gives 0, 29 gives 1).
// The first `firstSum` terms are added exactly and their sum rounded to a
// 16-bit whole number; the others are added to it in order, in `rest`:
// each term in 16-bit whole arithmetic, or all as doubles and that sum then
// rounded to 16 bits. Rounding is to the nearest whole number, halves to the
// even one, and a value out of range at any step is an overflow failure.
// The 16-bit result reduces to the exclusion by its lowest four bits (in
// two's complement), 0 standing for 16.
enum class Part : std::uint8_t { Constant, Value, OnesDigit, TensDigit, DigitSumOnes };
struct Term {
  Part part;
  int operand;  // the constant, or the cell's column (1 to 12)
};

enum class Width : std::uint8_t { Whole16, Doubles };

inline constexpr int kTermsPerFormula = 4;
struct Formula {
  std::array<Term, kTermsPerFormula> terms;
  int firstSum;
  Width rest;
};

// Slot `slot`'s formula (1 to 5).
const Formula& FormulaOf(int slot);

// The red cells the formulas read, by column: 1 to 12.
inline constexpr int kLastRedCol = table::kFirstOrderedRedCol + 5;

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
struct RowCells {
  std::array<double, kLastRedCol + 1> values{};
  std::array<std::int32_t, kLastRedCol + 1> wholes{};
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

// The exclusion table of draw rows 1 to N of the grid, N being the
// history's last index.
SlotTable ComputeExclusions(const table::Grid& grid, const history::LineList& lines);

}  // namespace exclusion
