#include "exclusion/formulas.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "common/number_text.h"
#include "exclusion/number.h"

namespace exclusion {

namespace {

enum Input { R1 = 1, R2, R3, R4, R5, R6, S1, S2, S3, S4, S5, S6 };
// The cells the formulas read, and those of them taken as 32-bit whole
// numbers; R3 and S5 take no part.
constexpr Input kReadCols[] = {R1, R2, R4, R5, R6, S1, S2, S3, S4, S6};
constexpr Input kWholeCols[] = {R5, R6, S1, S2, S3, S4, S6};

// The low four bits of K's two's-complement form; 0 stands for 16.
int Reduce(std::int16_t value) {
  const int low = static_cast<std::uint16_t>(value) & 15;
  return low == 0 ? 16 : low;
}

// A sum of two 32-bit whole numbers, converted to 16 bits.
std::int16_t Sum16(std::int32_t left, std::int32_t right) {
  return ToInt16(static_cast<double>(static_cast<std::int64_t>(left) + right));
}

}  // namespace

RowWorking WorkRow(const table::Grid& grid, int row) {
  RowWorking work;
  // V, L and K of the formulas; A and B are the digit sums.
  auto& value = work.values;
  auto& whole = work.wholes;
  auto& slot = work.bySlot;
  for (const Input col : kReadCols) value[col] = NumberFromText(grid.TextMatrix(row, col));

  work.wholeR2 = ToInt16(value[R2]);
  work.digitSumR2 = DigitSum(work.wholeR2);
  work.wholeS2 = ToInt16(value[S2]);
  work.digitSumS2 = DigitSum(work.wholeS2);
  for (const Input col : kWholeCols) whole[col] = ToInt32(value[col]);

  slot[0].first = Sum16(whole[S3] % 10, whole[S2] % 10);
  slot[0].value = Add16(Add16(slot[0].first, work.digitSumS2), 3);
  slot[0].sum = slot[0].value;

  slot[1].first = Sum16(whole[S6] % 10, whole[S1] / 10);
  slot[1].sum = slot[1].first + value[S4] + 5;
  slot[1].value = ToInt16(slot[1].sum);

  slot[2].first = Sum16(whole[S6] % 10, whole[S4] / 10);
  slot[2].sum = slot[2].first + value[S6] + 10;
  slot[2].value = ToInt16(slot[2].sum);

  slot[3].first = Sum16(whole[R6] % 10, whole[R5] / 10);
  slot[3].value = Add16(Add16(slot[3].first, work.digitSumR2), 7);
  slot[3].sum = slot[3].value;

  slot[4].first = work.digitSumR2;
  slot[4].sum = work.digitSumR2 + value[R4] + value[R1] + 13;
  slot[4].value = ToInt16(slot[4].sum);

  for (SlotWorking& working : slot) working.number = Reduce(working.value);
  return work;
}

namespace {

std::string Number(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, error == std::errc() ? end : text);
}

// The names of the inputs as the table's headers call them.
std::string Name(Input col) { return col <= R6 ? "红" + std::to_string(col) : "升序红" + std::to_string(col - S1 + 1); }

}  // namespace

std::string DescribeSlot(const RowWorking& work, int slot) {
  const auto& value = work.values;
  const auto& whole = work.wholes;
  const SlotWorking& working = work.bySlot[static_cast<std::size_t>(slot - 1)];
  // The formula by the headers' names, and the same with the values used.
  std::string formula, numbers;
  const auto term = [&](const std::string& name, const std::string& number) {
    if (!formula.empty()) {
      formula += " + ";
      numbers += " + ";
    }
    formula += name;
    numbers += number;
  };
  // The inputs that had to be rounded to whole numbers, each once.
  std::string rounded;
  const auto taken = [&](Input col, long long as) {
    const std::string note = "，" + Name(col) + " " + Number(value[col]) + "→" + std::to_string(as);
    if (value[col] != static_cast<double>(as) && rounded.find(note) == std::string::npos) rounded += note;
  };
  const auto ones = [&](Input col) {
    taken(col, whole[col]);
    term(Name(col) + "个位", std::to_string(whole[col] % 10));
  };
  const auto tens = [&](Input col) {
    taken(col, whole[col]);
    term(Name(col) + "十位", std::to_string(whole[col] / 10));
  };
  const auto digitSum = [&](Input col, std::int16_t wholeValue, std::int16_t sum) {
    taken(col, wholeValue);
    term(Name(col) + "数字和", std::to_string(sum));
  };
  const auto cell = [&](Input col) { term(Name(col), Number(value[col])); };
  const auto constant = [&](int number) { term(std::to_string(number), std::to_string(number)); };
  // The terms in the formulas' order.
  switch (slot) {
    case 1:
      ones(S3);
      ones(S2);
      digitSum(S2, work.wholeS2, work.digitSumS2);
      constant(3);
      break;
    case 2:
      ones(S6);
      tens(S1);
      cell(S4);
      constant(5);
      break;
    case 3:
      ones(S6);
      tens(S4);
      cell(S6);
      constant(10);
      break;
    case 4:
      ones(R6);
      tens(R5);
      digitSum(R2, work.wholeR2, work.digitSumR2);
      constant(7);
      break;
    default:
      digitSum(R2, work.wholeR2, work.digitSumR2);
      cell(R4);
      cell(R1);
      constant(13);
      break;
  }
  std::string text =
      "第 " + std::to_string(slot) + " 号排除 = " + formula + "\n= " + numbers + " = " + Number(working.sum);
  if (working.sum != working.value) text += " → " + std::to_string(working.value);
  // K And 15, 0 standing for 16; for K >= 0 the remainder of K / 16.
  const int low = static_cast<std::uint16_t>(working.value) & 15;
  text += working.value >= 0 ? "，÷ 16 余 " + std::to_string(low) : "，低 4 位为 " + std::to_string(low);
  if (low == 0) text += "，记作 16";
  text += " → " + std::string(common::TwoDigitText(working.number));
  if (!rounded.empty()) text += "\n（取整" + rounded + "）";
  return text;
}

std::string FormulaText(int slot) {
  const std::string derivation = DescribeSlot(RowWorking{}, slot);
  const std::size_t from = derivation.find(" = ") + 3;
  return derivation.substr(from, derivation.find('\n') - from);
}

SlotTable ComputeExclusions(const table::Grid& grid, const history::LineList& lines) {
  const int draws = lines.LastIndex();
  SlotTable table(draws);
  for (int i = 1; i <= draws; ++i) {
    const RowWorking work = WorkRow(grid, i);
    for (int t = 1; t <= SlotTable::kSlots; ++t) table.Set(i, t, work.bySlot[static_cast<std::size_t>(t - 1)].number);
  }
  return table;
}

}  // namespace exclusion
