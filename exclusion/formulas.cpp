#include "exclusion/formulas.h"

#include <cstdint>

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

  auto& k = work.slots;
  k[0].first = Sum16(l[S3] % 10, l[S2] % 10);
  k[0].value = Add16(Add16(k[0].first, work.b), 3);

  k[1].first = Sum16(l[S6] % 10, l[S1] / 10);
  k[1].value = ToInt16(k[1].first + v[S4] + 5);

  k[2].first = Sum16(l[S6] % 10, l[S4] / 10);
  k[2].value = ToInt16(k[2].first + v[S6] + 10);

  k[3].first = Sum16(l[R6] % 10, l[R5] / 10);
  k[3].value = Add16(Add16(k[3].first, work.a), 7);

  k[4].first = work.a;
  k[4].value = ToInt16(work.a + v[R4] + v[R1] + 13);

  for (SlotWorking& slot : k) slot.number = Reduce(slot.value);
  return work;
}

SlotTable ComputeExclusions(const table::Grid& grid, const history::LineList& lines) {
  const int draws = lines.LastIndex();
  SlotTable table(draws);
  for (int i = 1; i <= draws; ++i) {
    const RowWorking work = WorkRow(grid, i);
    for (int t = 1; t <= SlotTable::kSlots; ++t) table.Set(i, t, work.slots[static_cast<std::size_t>(t - 1)].number);
  }
  return table;
}

}  // namespace exclusion
