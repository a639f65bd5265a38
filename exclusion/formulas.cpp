#include "exclusion/formulas.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "exclusion/number.h"

namespace exclusion {

namespace {

// The red cells of a draw row, by their columns: the reds as drawn and the
// same reds ascending.
enum Cell : std::uint8_t {
  Drawn1 = table::kFirstDrawnRedCol, Drawn2, Drawn3, Drawn4, Drawn5, Drawn6,
  Ascending1 = table::kFirstOrderedRedCol, Ascending2, Ascending3, Ascending4, Ascending5, Ascending6,
};
static_assert(Ascending6 == kLastRedCol);

constexpr Term Constant(int number) { return {Part::Constant, number}; }
constexpr Term ValueOf(Cell cell) { return {Part::Value, cell}; }
constexpr Term OnesOf(Cell cell) { return {Part::OnesDigit, cell}; }
constexpr Term TensOf(Cell cell) { return {Part::TensDigit, cell}; }
constexpr Term DigitSumOnesOf(Cell cell) { return {Part::DigitSumOnes, cell}; }

// Slot t's formula at index t - 1.
constexpr std::array<Formula, SlotTable::kSlots> kFormulas{{
    {{OnesOf(Ascending3), OnesOf(Ascending2), DigitSumOnesOf(Ascending2), Constant(3)}, 2, Width::Whole16},
    {{OnesOf(Ascending6), TensOf(Ascending1), ValueOf(Ascending4), Constant(5)}, 2, Width::Doubles},
    {{OnesOf(Ascending6), TensOf(Ascending4), ValueOf(Ascending6), Constant(10)}, 2, Width::Doubles},
    {{OnesOf(Drawn6), TensOf(Drawn5), DigitSumOnesOf(Drawn2), Constant(7)}, 2, Width::Whole16},
    {{DigitSumOnesOf(Drawn2), ValueOf(Drawn4), ValueOf(Drawn1), Constant(13)}, 1, Width::Doubles},
}};

// Whether some formula takes one of the given parts of the cell in column col.
constexpr bool Takes(int col, std::initializer_list<Part> parts) {
  for (const Formula& formula : kFormulas) {
    for (const Term& term : formula.terms) {
      for (const Part part : parts) {
        if (term.part == part && term.operand == col) return true;
      }
    }
  }
  return false;
}

// The columns of the cells the formulas take the given parts of, in column
// order: those read, those rounded for a digit sum, those rounded for a
// digit.
template <std::size_t kCount>
using Columns = std::array<int, kCount>;
constexpr std::size_t CountTaking(std::initializer_list<Part> parts) {
  std::size_t count = 0;
  for (int col = Drawn1; col <= kLastRedCol; ++col) count += Takes(col, parts);
  return count;
}
template <std::size_t kCount>
constexpr Columns<kCount> Taking(std::initializer_list<Part> parts) {
  Columns<kCount> cols{};
  std::size_t next = 0;
  for (int col = Drawn1; col <= kLastRedCol; ++col) {
    if (Takes(col, parts)) cols[next++] = col;
  }
  return cols;
}
constexpr auto kAllParts = {Part::Value, Part::OnesDigit, Part::TensDigit, Part::DigitSumOnes};
constexpr auto kReadCols = Taking<CountTaking(kAllParts)>(kAllParts);
constexpr auto kDigitSumCols = Taking<CountTaking({Part::DigitSumOnes})>({Part::DigitSumOnes});
constexpr auto kDigitCols = Taking<CountTaking({Part::OnesDigit, Part::TensDigit})>({Part::OnesDigit, Part::TensDigit});

// The exclusion a 16-bit result reduces to.
int Reduce(std::int16_t whole) {
  const int low = static_cast<std::uint16_t>(whole) & 15;
  return low == 0 ? 16 : low;
}

// A term's value, from the row's cells as read and rounded.
double TermValue(const Term& term, const RowCells& cells) {
  const auto col = static_cast<std::size_t>(term.operand);
  const std::int32_t whole = cells.wholes[col];
  switch (term.part) {
    case Part::Constant: return term.operand;
    case Part::Value: return cells.values[col];
    case Part::OnesDigit: return whole % 10;
    case Part::TensDigit: return whole / 10;
    case Part::DigitSumOnes: return DigitSumOnes(static_cast<std::int16_t>(whole));
  }
  return 0;
}

// The cells of draw row `row` that the formulas read, read and then
// rounded for the digit sums and then for the digits, each in column order:
// the first value out of range fails.
RowCells ReadCells(const table::Grid& grid, int row) {
  RowCells cells;
  for (const int col : kReadCols) cells.values[static_cast<std::size_t>(col)] = NumberFromText(grid.TextMatrix(row, col));
  for (const int col : kDigitSumCols) {
    cells.wholes[static_cast<std::size_t>(col)] = ToInt16(cells.values[static_cast<std::size_t>(col)]);
  }
  for (const int col : kDigitCols) {
    cells.wholes[static_cast<std::size_t>(col)] = ToInt32(cells.values[static_cast<std::size_t>(col)]);
  }
  return cells;
}

// A formula worked on a row's cells.
SlotArithmetic Work(const Formula& formula, const RowCells& cells) {
  SlotArithmetic result;
  // The terms of the first sum are whole numbers below 2^31: their sum as
  // doubles is exact.
  double first = 0;
  for (int t = 0; t < kTermsPerFormula; ++t) {
    const double term = TermValue(formula.terms[static_cast<std::size_t>(t)], cells);
    result.terms[static_cast<std::size_t>(t)] = term;
    if (t < formula.firstSum) first += term;
  }
  std::int16_t whole = ToInt16(first);
  double sum = whole;
  for (int t = formula.firstSum; t < kTermsPerFormula; ++t) {
    const double term = result.terms[static_cast<std::size_t>(t)];
    if (formula.rest == Width::Whole16) {
      whole = Add16(whole, ToInt16(term));
      sum = whole;
    } else {
      sum += term;
    }
  }
  if (formula.rest == Width::Doubles) whole = ToInt16(sum);
  result.sum = sum;
  result.whole = whole;
  result.exclusion = Reduce(whole);
  return result;
}

}  // namespace

const Formula& FormulaOf(int slot) { return kFormulas[static_cast<std::size_t>(slot - 1)]; }

RowArithmetic ArithmeticOfRow(const table::Grid& grid, int row) {
  RowArithmetic arithmetic;
  arithmetic.cells = ReadCells(grid, row);
  for (int slot = 1; slot <= SlotTable::kSlots; ++slot) {
    arithmetic.bySlot[static_cast<std::size_t>(slot - 1)] = Work(FormulaOf(slot), arithmetic.cells);
  }
  return arithmetic;
}

SlotTable ComputeExclusions(const table::Grid& grid, const history::LineList& lines) {
  const int draws = lines.LastIndex();
  SlotTable table(draws);
  for (int row = 1; row <= draws; ++row) {
    const RowCells cells = ReadCells(grid, row);
    for (int slot = 1; slot <= SlotTable::kSlots; ++slot) table.Set(row, slot, Work(FormulaOf(slot), cells).exclusion);
  }
  return table;
}

}  // namespace exclusion
