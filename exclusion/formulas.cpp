#include "exclusion/formulas.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "common/failure.h"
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

// A term's value, from the row's cells as read and rounded. The term is a
// template argument, so that each formula's terms are known where it is
// worked and nothing is looked up in its table at run time.
template <Term kTerm>
double TermValue(const RowCells& cells) {
  constexpr auto col = static_cast<std::size_t>(kTerm.operand);
  if constexpr (kTerm.part == Part::Constant) {
    return kTerm.operand;
  } else if constexpr (kTerm.part == Part::Value) {
    return cells.values[col];
  } else if constexpr (kTerm.part == Part::OnesDigit) {
    return cells.wholes[col] % 10;
  } else if constexpr (kTerm.part == Part::TensDigit) {
    return cells.wholes[col] / 10;
  } else {
    static_assert(kTerm.part == Part::DigitSumOnes);
    return DigitSumOnes(static_cast<std::int16_t>(cells.wholes[col]));
  }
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

// Slot kSlot's formula worked on a row's cells.
template <int kSlot>
SlotArithmetic Work(const RowCells& cells) {
  constexpr Formula formula = kFormulas[kSlot - 1];
  SlotArithmetic result;
  [&]<std::size_t... kTerm>(std::index_sequence<kTerm...>) {
    ((result.terms[kTerm] = TermValue<formula.terms[kTerm]>(cells)), ...);
  }(std::make_index_sequence<kTermsPerFormula>{});
  // The terms of the first sum are whole numbers below 2^31: their sum as
  // doubles is exact.
  double first = 0;
  for (int t = 0; t < formula.firstSum; ++t) first += result.terms[static_cast<std::size_t>(t)];
  std::int16_t whole = ToInt16(first);
  double sum = whole;
  for (int t = formula.firstSum; t < kTermsPerFormula; ++t) {
    const double term = result.terms[static_cast<std::size_t>(t)];
    if constexpr (formula.rest == Width::Whole16) {
      whole = Add16(whole, ToInt16(term));
      sum = whole;
    } else {
      sum += term;
    }
  }
  if constexpr (formula.rest == Width::Doubles) whole = ToInt16(sum);
  result.sum = sum;
  result.whole = whole;
  result.exclusion = Reduce(whole);
  return result;
}

// Every slot's formula worked on a row's cells, in slot order, slot t at
// index t - 1.
std::array<SlotArithmetic, SlotTable::kSlots> WorkAll(const RowCells& cells) {
  return [&]<int... kSlot>(std::integer_sequence<int, kSlot...>) {
    return std::array<SlotArithmetic, SlotTable::kSlots>{Work<kSlot + 1>(cells)...};
  }(std::make_integer_sequence<int, SlotTable::kSlots>{});
}

}  // namespace

const Formula& FormulaOf(int slot) { return kFormulas[static_cast<std::size_t>(slot - 1)]; }

RowArithmetic ArithmeticOfRow(const table::Grid& grid, int row) {
  RowArithmetic arithmetic;
  arithmetic.cells = ReadCells(grid, row);
  arithmetic.bySlot = WorkAll(arithmetic.cells);
  return arithmetic;
}

SlotTable ComputeExclusions(const table::Grid& grid, const history::LineList& lines) {
  const int draws = lines.LastIndex();
  SlotTable table(draws);
  int row = 1;
  try {
    for (; row <= draws; ++row) {
      const std::array<SlotArithmetic, SlotTable::kSlots> bySlot = WorkAll(ReadCells(grid, row));
      for (int slot = 1; slot <= SlotTable::kSlots; ++slot) {
        table.Set(row, slot, bySlot[static_cast<std::size_t>(slot - 1)].exclusion);
      }
    }
  } catch (common::Failure& failure) {
    failure.SetRow(row);
    throw;
  }
  return table;
}

}  // namespace exclusion
