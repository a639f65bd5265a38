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
int Reduce(std::int16_t k) {
  const int n = static_cast<std::uint16_t>(k) & 15;
  return n == 0 ? 16 : n;
}

// A sum of two 32-bit whole numbers, converted to 16 bits.
std::int16_t Sum16(std::int32_t x, std::int32_t y) {
  return ToInt16(static_cast<double>(static_cast<std::int64_t>(x) + y));
}

}  // namespace

RowWorking WorkRow(const table::Grid& grid, int row) {
  RowWorking work;
  auto& v = work.values;
  auto& l = work.wholes;
  for (const Input col : kReadCols) v[col] = NumberFromText(grid.TextMatrix(row, col));

  work.r2 = ToInt16(v[R2]);
  work.a = DigitSum(work.r2);
  work.s2 = ToInt16(v[S2]);
  work.b = DigitSum(work.s2);
  for (const Input col : kWholeCols) l[col] = ToInt32(v[col]);

  auto& k = work.bySlot;
  k[0].first = Sum16(l[S3] % 10, l[S2] % 10);
  k[0].value = Add16(Add16(k[0].first, work.b), 3);
  k[0].sum = k[0].value;

  k[1].first = Sum16(l[S6] % 10, l[S1] / 10);
  k[1].sum = k[1].first + v[S4] + 5;
  k[1].value = ToInt16(k[1].sum);

  k[2].first = Sum16(l[S6] % 10, l[S4] / 10);
  k[2].sum = k[2].first + v[S6] + 10;
  k[2].value = ToInt16(k[2].sum);

  k[3].first = Sum16(l[R6] % 10, l[R5] / 10);
  k[3].value = Add16(Add16(k[3].first, work.a), 7);
  k[3].sum = k[3].value;

  k[4].first = work.a;
  k[4].sum = work.a + v[R4] + v[R1] + 13;
  k[4].value = ToInt16(k[4].sum);

  for (SlotWorking& slot : k) slot.number = Reduce(slot.value);
  return work;
}

namespace {

std::string Number(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, error == std::errc() ? end : text);
}

// The names of the inputs as the table's headers call them.
std::string Name(Input col) {
  return col <= R6 ? "红" + std::to_string(col) : "升序红" + std::to_string(col - S1 + 1);
}

}  // namespace

std::string DescribeSlot(const RowWorking& work, int slot) {
  const auto& v = work.values;
  const auto& l = work.wholes;
  const SlotWorking& k = work.bySlot[static_cast<std::size_t>(slot - 1)];
  const auto ones = [&](Input col) { return Name(col) + "个位"; };
  const auto tens = [&](Input col) { return Name(col) + "十位"; };
  const auto digitSum = [&](Input col) { return Name(col) + "数字和"; };
  std::string formula, values;
  // The inputs taken as whole numbers, and those that had to be rounded.
  std::string rounded;
  const auto whole = [&](Input col, double value, long long as) {
    if (value != static_cast<double>(as)) rounded += "，" + Name(col) + " " + Number(value) + "→" + std::to_string(as);
  };
  switch (slot) {
    case 1:
      formula = ones(S3) + " + " + ones(S2) + " + " + digitSum(S2) + " + 3";
      values = std::to_string(l[S3] % 10) + " + " + std::to_string(l[S2] % 10) + " + " + std::to_string(work.b) + " + 3";
      whole(S3, v[S3], l[S3]);
      whole(S2, v[S2], l[S2]);
      break;
    case 2:
      formula = ones(S6) + " + " + tens(S1) + " + " + Name(S4) + " + 5";
      values = std::to_string(l[S6] % 10) + " + " + std::to_string(l[S1] / 10) + " + " + Number(v[S4]) + " + 5";
      whole(S6, v[S6], l[S6]);
      whole(S1, v[S1], l[S1]);
      break;
    case 3:
      formula = ones(S6) + " + " + tens(S4) + " + " + Name(S6) + " + 10";
      values = std::to_string(l[S6] % 10) + " + " + std::to_string(l[S4] / 10) + " + " + Number(v[S6]) + " + 10";
      whole(S6, v[S6], l[S6]);
      whole(S4, v[S4], l[S4]);
      break;
    case 4:
      formula = ones(R6) + " + " + tens(R5) + " + " + digitSum(R2) + " + 7";
      values = std::to_string(l[R6] % 10) + " + " + std::to_string(l[R5] / 10) + " + " + std::to_string(work.a) + " + 7";
      whole(R6, v[R6], l[R6]);
      whole(R5, v[R5], l[R5]);
      whole(R2, v[R2], work.r2);
      break;
    default:
      formula = digitSum(R2) + " + " + Name(R4) + " + " + Name(R1) + " + 13";
      values = std::to_string(work.a) + " + " + Number(v[R4]) + " + " + Number(v[R1]) + " + 13";
      whole(R2, v[R2], work.r2);
      break;
  }
  if (slot == 1) whole(S2, v[S2], work.s2);
  std::string text = "第 " + std::to_string(slot) + " 号排除 = " + formula + "\n= " + values + " = " + Number(k.sum);
  if (k.sum != k.value) text += " → " + std::to_string(k.value);
  // K And 15, 0 standing for 16; for K >= 0 the remainder of K / 16.
  const int low = static_cast<std::uint16_t>(k.value) & 15;
  text += k.value >= 0 ? "，÷ 16 余 " + std::to_string(low) : "，低 4 位为 " + std::to_string(low);
  if (low == 0) text += "，记作 16";
  text += " → " + std::string(common::TwoDigitText(k.number));
  if (!rounded.empty()) text += "\n（取整" + rounded + "）";
  return text;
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
