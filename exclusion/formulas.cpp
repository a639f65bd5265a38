#include "exclusion/formulas.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "exclusion/number.h"
#include "table/layout.h"

namespace exclusion {

namespace {

// The red cells of a draw row, by their columns: the reds as drawn, headed
// 红1 to 红6, and the same reds ascending, called 升序红1 to 升序红6 here.
enum Cell : std::uint8_t {
  Drawn1 = table::kFirstDrawnRedCol, Drawn2, Drawn3, Drawn4, Drawn5, Drawn6,
  Ascending1 = table::kFirstOrderedRedCol, Ascending2, Ascending3, Ascending4, Ascending5, Ascending6,
};
constexpr int kLastRedCol = Ascending6;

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
  int operand;  // the constant, or the cell's column
};
constexpr Term Constant(int number) { return {Part::Constant, number}; }
constexpr Term ValueOf(Cell cell) { return {Part::Value, cell}; }
constexpr Term OnesOf(Cell cell) { return {Part::OnesDigit, cell}; }
constexpr Term TensOf(Cell cell) { return {Part::TensDigit, cell}; }
constexpr Term DigitSumOnesOf(Cell cell) { return {Part::DigitSumOnes, cell}; }

enum class Width : std::uint8_t { Whole16, Doubles };
struct Formula {
  std::array<Term, kTermsPerFormula> terms;
  int firstSum;
  Width rest;
};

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

// The cells read, in column order, and how each is rounded.
struct CellUse {
  bool read = false, digitSum = false, digit = false;
};
constexpr std::array<CellUse, kLastRedCol + 1> kCellUse = [] {
  std::array<CellUse, kLastRedCol + 1> uses{};
  for (int col = Drawn1; col <= kLastRedCol; ++col) {
    uses[static_cast<std::size_t>(col)] = {
        Takes(col, {Part::Value, Part::OnesDigit, Part::TensDigit, Part::DigitSumOnes}),
        Takes(col, {Part::DigitSumOnes}), Takes(col, {Part::OnesDigit, Part::TensDigit})};
  }
  return uses;
}();

// The exclusion a 16-bit result reduces to.
int Reduce(std::int16_t whole) {
  const int low = static_cast<std::uint16_t>(whole) & 15;
  return low == 0 ? 16 : low;
}

// A term's value, from the row's cells as read and rounded. Inlined into the
// formula's loop, where the term is known.
[[gnu::always_inline]] constexpr double TermValue(const Term& term, const RowCells& cells) {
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

// A term's value on a cell of two digits, its number from 0 to 99, as a
// whole number: the tens digit by a multiply and a shift (205 / 2048 is a
// tenth, near enough for every such number), which the processor makes on
// many numbers at once. Equal to TermValue on every two-digit cell, as
// checked below at compile time. Inlined into the formulas' loops, where the
// term is known.
[[gnu::always_inline]] constexpr int WholeTermValue(const Term& term, int number) {
  const int tens = (number * 205) >> 11;
  const int ones = number - 10 * tens;
  switch (term.part) {
    case Part::Constant: return term.operand;
    case Part::Value: return number;
    case Part::OnesDigit: return ones;
    case Part::TensDigit: return tens;
    case Part::DigitSumOnes: return ones + tens >= 10 ? ones + tens - 10 : ones + tens;
  }
  return 0;
}
static_assert([] {
  for (int number = 0; number < 100; ++number) {
    RowCells cells;
    cells.values[Ascending1] = number;
    cells.wholes[Ascending1] = number;
    for (const Part part : {Part::Value, Part::OnesDigit, Part::TensDigit, Part::DigitSumOnes}) {
      const Term term{part, Ascending1};
      if (WholeTermValue(term, number) != TermValue(term, cells)) return false;
    }
  }
  return true;
}());

// TermValue where every cell read is two digits, as a whole number.
[[gnu::always_inline]] inline int TwoDigitTermValue(const Term& term, const RowCells& cells) {
  return WholeTermValue(term, term.part == Part::Constant ? 0 : cells.wholes[static_cast<std::size_t>(term.operand)]);
}

// The cells of draw row `row` that the formulas read, read and then
// rounded for the digit sums and then for the digits, each in column order:
// the first value out of range fails. Where every cell read is two digits,
// as in every well-formed history, each is a whole number already, which
// no rounding changes.
[[gnu::always_inline]] inline RowCells ReadCells(const table::Grid& grid, int row) {
  RowCells cells;
  cells.twoDigits = true;
#pragma GCC unroll 16
  for (int col = Drawn1; col <= kLastRedCol; ++col) {
    const auto at = static_cast<std::size_t>(col);
    if (!kCellUse[at].read) continue;
    const int number = grid.TwoDigitValueAt(row, col);
    cells.twoDigits &= number >= 0;
    cells.wholes[at] = number;
  }
  if (cells.twoDigits) {
#pragma GCC unroll 16
    for (int col = Drawn1; col <= kLastRedCol; ++col) {
      const auto at = static_cast<std::size_t>(col);
      if (kCellUse[at].read) cells.values[at] = cells.wholes[at];
    }
    return cells;
  }
  cells.wholes = {};
#pragma GCC unroll 16
  for (int col = Drawn1; col <= kLastRedCol; ++col) {
    const auto at = static_cast<std::size_t>(col);
    if (kCellUse[at].read) cells.values[at] = NumberFromText(grid.TextMatrix(row, col));
  }
#pragma GCC unroll 16
  for (int col = Drawn1; col <= kLastRedCol; ++col) {
    const auto at = static_cast<std::size_t>(col);
    if (kCellUse[at].digitSum) cells.wholes[at] = ToInt16(cells.values[at]);
  }
#pragma GCC unroll 16
  for (int col = Drawn1; col <= kLastRedCol; ++col) {
    const auto at = static_cast<std::size_t>(col);
    if (kCellUse[at].digit) cells.wholes[at] = ToInt32(cells.values[at]);
  }
  return cells;
}

// A formula worked on a row's cells.
[[gnu::always_inline]] inline SlotArithmetic Work(const Formula& formula, const RowCells& cells) {
  SlotArithmetic result;
  if (cells.twoDigits) {
    // Whole terms below 100 add up exactly and far inside 16 bits: every
    // width of the formula gives their plain sum.
    int plain = 0;
#pragma GCC unroll 8
    for (int t = 0; t < kTermsPerFormula; ++t) {
      const int term = TwoDigitTermValue(formula.terms[static_cast<std::size_t>(t)], cells);
      result.terms[static_cast<std::size_t>(t)] = term;
      plain += term;
    }
    result.sum = plain;
    result.whole = static_cast<std::int16_t>(plain);
    result.exclusion = Reduce(result.whole);
    return result;
  }
  // The terms of the first sum are whole numbers below 2^31: their sum as
  // doubles is exact.
  double first = 0;
#pragma GCC unroll 8
  for (int t = 0; t < kTermsPerFormula; ++t) {
    const double term = TermValue(formula.terms[static_cast<std::size_t>(t)], cells);
    result.terms[static_cast<std::size_t>(t)] = term;
    if (t < formula.firstSum) first += term;
  }
  std::int16_t whole = ToInt16(first);
  double sum = whole;
#pragma GCC unroll 8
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

RowArithmetic ArithmeticOfRow(const table::Grid& grid, int row) {
  RowArithmetic arithmetic;
  arithmetic.cells = ReadCells(grid, row);
  for (std::size_t slot = 0; slot < kFormulas.size(); ++slot) {
    arithmetic.bySlot[slot] = Work(kFormulas[slot], arithmetic.cells);
  }
  return arithmetic;
}

namespace {

// A number as a player writes it: a whole number in its digits, any other
// in the shortest form that reads back as the same double.
std::string NumberText(double value) {
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, error == std::errc() ? end : text);
}

// The cell in column col by its header's name.
std::string CellName(int col) {
  return col < Ascending1 ? "红" + std::to_string(col - Drawn1 + 1) : "升序红" + std::to_string(col - Ascending1 + 1);
}

std::string TermName(const Term& term) {
  switch (term.part) {
    case Part::Constant: return std::to_string(term.operand);
    case Part::Value: return CellName(term.operand);
    case Part::OnesDigit: return CellName(term.operand) + "的个位";
    case Part::TensDigit: return CellName(term.operand) + "的十位";
    case Part::DigitSumOnes: return CellName(term.operand) + "数字和的个位";
  }
  return {};
}

const Formula& FormulaOf(int slot) { return kFormulas[static_cast<std::size_t>(slot - 1)]; }

}  // namespace

std::string FormulaText(int slot) {
  std::string text;
  for (const Term& term : FormulaOf(slot).terms) text += (text.empty() ? "" : " + ") + TermName(term);
  return text;
}

std::string DescribeSlot(const RowArithmetic& arithmetic, int slot) {
  const Formula& formula = FormulaOf(slot);
  const SlotArithmetic& result = arithmetic.bySlot[static_cast<std::size_t>(slot - 1)];
  std::string numbers;
  // The cells rounded to whole numbers for a digit, each told once.
  std::string rounded;
  unsigned roundedCols = 0;
  for (std::size_t t = 0; t < formula.terms.size(); ++t) {
    const Term& term = formula.terms[t];
    numbers += (t == 0 ? "" : " + ") + NumberText(result.terms[t]);
    if (term.part == Part::Constant || term.part == Part::Value) continue;
    const auto col = static_cast<std::size_t>(term.operand);
    const double value = arithmetic.cells.values[col], whole = arithmetic.cells.wholes[col];
    if (value == whole || (roundedCols >> col & 1)) continue;
    roundedCols |= 1u << col;
    rounded += (rounded.empty() ? "" : "，") + CellName(term.operand) + " " + NumberText(value) + " → " +
               NumberText(whole);
  }
  std::string text = "第 " + std::to_string(slot) + " 号排除 = " + FormulaText(slot) + "\n= " + numbers + " = " +
                     NumberText(result.sum);
  if (result.sum != result.whole) text += "，取整为 " + std::to_string(result.whole);
  // For a whole number from 0 up its lowest four bits are its remainder
  // divided by 16; a negative one is told by its bits.
  const int low = result.exclusion % 16;
  text += (result.whole >= 0 ? "，除以 16 余 " : "，按二进制取低 4 位得 ") + std::to_string(low);
  if (low == 0) text += "，记作 16";
  if (!rounded.empty()) text += "\n（取整：" + rounded + "）";
  return text;
}

namespace {

// Rows whose exclusions are worked together, in whole numbers, where every
// cell the formulas read in them is two digits: as many as a vector
// register holds 16-bit numbers.
constexpr int kBlockRows = 8;

// The exclusions of draw rows first to first + kBlockRows - 1 into table,
// worked in whole numbers from the same terms as a row's; false, and
// nothing set, where some cell read is not two digits.
[[gnu::always_inline]] inline bool WorkBlock(const table::Grid& grid, int first, SlotTable& table) {
  std::array<std::array<std::int16_t, kBlockRows>, kLastRedCol + 1> numbers{};
  bool twoDigits = true;
#pragma GCC unroll 16
  for (int col = Drawn1; col <= kLastRedCol; ++col) {
    const auto at = static_cast<std::size_t>(col);
    if (kCellUse[at].read) twoDigits &= grid.TwoDigitValuesAt(first, col, numbers[at]);
  }
  if (!twoDigits) return false;
#pragma GCC unroll 8
  for (std::size_t slot = 0; slot < kFormulas.size(); ++slot) {
    std::array<std::int16_t, kBlockRows> sums{};
#pragma GCC unroll 8
    for (const Term& term : kFormulas[slot].terms) {
      const auto& cellNumbers = numbers[term.part == Part::Constant ? 0 : static_cast<std::size_t>(term.operand)];
      for (std::size_t k = 0; k < sums.size(); ++k) {
        sums[k] = static_cast<std::int16_t>(sums[k] + WholeTermValue(term, cellNumbers[k]));
      }
    }
    for (std::int16_t& sum : sums) sum = static_cast<std::int16_t>(Reduce(sum));
    for (std::size_t k = 0; k < sums.size(); ++k) {
      table.Set(first + static_cast<int>(k), static_cast<int>(slot) + 1, sums[k]);
    }
  }
  return true;
}

}  // namespace

SlotTable ComputeExclusions(const table::Grid& grid, const history::LineList& lines,
                            std::pmr::memory_resource* memory) {
  const int draws = lines.LastIndex();
  SlotTable table(draws, memory);
  for (int first = 1; first <= draws;) {
    if (first + kBlockRows - 1 <= draws && WorkBlock(grid, first, table)) {
      first += kBlockRows;
      continue;
    }
    const RowCells cells = ReadCells(grid, first);
#pragma GCC unroll 8
    for (int t = 1; t <= SlotTable::kSlots; ++t) {
      table.Set(first, t, Work(kFormulas[static_cast<std::size_t>(t - 1)], cells).exclusion);
    }
    ++first;
  }
  return table;
}

}  // namespace exclusion
