#include "exclusion/exclusions.h"

#include <cstdint>
#include <string>

#include "common/failure.h"
#include "exclusion/number.h"
#include "table/draw_table.h"

namespace exclusion {

using common::Failure;
using common::FailureKind;

ExclusionTable::ExclusionTable(int draws) : entries_(static_cast<std::size_t>(draws) * 5) {}

void ExclusionTable::OutOfRange(int draw, int slot) {
  throw Failure(FailureKind::SubscriptOutOfRange,
                "排除表第 " + std::to_string(draw) + " 期第 " + std::to_string(slot) + " 号");
}

std::string_view ExclusionTable::Text(int draw, int slot) const {
  const Entry& e = entries_[Index(draw, slot)];
  return e[0] ? std::string_view(e.data(), 2) : std::string_view();
}

void ExclusionTable::Set(int draw, int slot, int n) {
  entries_[Index(draw, slot)] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

namespace {

std::int16_t Reduce(std::int16_t k) {
  // The low four bits of the two's-complement form; 0 stands for 16.
  const int n = static_cast<std::uint16_t>(k) & 15;
  return static_cast<std::int16_t>(n == 0 ? 16 : n);
}

enum { R1 = 1, R2, R3, R4, R5, R6, S1, S2, S3, S4, S5, S6 };
// The cells the exclusions are computed from; R3 and S5 take no part.
constexpr int kInputCols[] = {R1, R2, R4, R5, R6, S1, S2, S3, S4, S6};

// The exclusions of a row whose inputs are all whole numbers of one or two
// digits, the cells of every well-formed history: no sum can leave 16 bits
// then, and every step is exact in int.
std::array<int, 5> SmallExclusions(const int (&v)[13]) {
  const auto digitSum = [](int x) { return (x % 10 + x / 10) % 10; };
  const auto reduce = [](int k) { return Reduce(static_cast<std::int16_t>(k)); };
  const int a = digitSum(v[R2]);
  const int b = digitSum(v[S2]);
  return {reduce(v[S3] % 10 + v[S2] % 10 + b + 3), reduce(v[S6] % 10 + v[S1] / 10 + v[S4] + 5),
          reduce(v[S6] % 10 + v[S4] / 10 + v[S6] + 10), reduce(v[R6] % 10 + v[R5] / 10 + a + 7),
          reduce(a + v[R4] + v[R1] + 13)};
}

// The same for any inputs, with the number reading, conversions and checked
// 16-bit sums of the general case.
std::array<int, 5> GeneralExclusions(const table::Grid& grid, int row) {
  double v[13] = {};
  for (int col : kInputCols) v[col] = NumberFromText(grid.TextMatrix(row, col));
  const auto l = [&](int col) { return ToInt32(v[col]); };
  // Whole-number sums of 32-bit values, checked by the narrowing to 16 bits
  // that follows each of them.
  const auto sum32 = [](std::int32_t a, std::int32_t b) {
    return ToInt16(static_cast<double>(static_cast<std::int64_t>(a) + b));
  };

  const std::int16_t a = DigitSum(ToInt16(v[R2]));
  const std::int16_t b = DigitSum(ToInt16(v[S2]));

  std::int16_t k[5];
  k[0] = sum32(l(S3) % 10, l(S2) % 10);
  k[0] = Add16(Add16(k[0], b), 3);

  k[1] = sum32(l(S6) % 10, l(S1) / 10);
  k[1] = ToInt16(k[1] + v[S4] + 5);

  k[2] = sum32(l(S6) % 10, l(S4) / 10);
  k[2] = ToInt16(k[2] + v[S6] + 10);

  k[3] = sum32(l(R6) % 10, l(R5) / 10);
  k[3] = Add16(Add16(k[3], a), 7);

  k[4] = ToInt16(a + v[R4] + v[R1] + 13);

  return {Reduce(k[0]), Reduce(k[1]), Reduce(k[2]), Reduce(k[3]), Reduce(k[4])};
}

// The value of a text of one or two digits, else -1.
int SmallNumber(std::string_view text) {
  if (text.size() == 2) {
    const unsigned tens = static_cast<unsigned char>(text[0]) - unsigned{'0'};
    const unsigned ones = static_cast<unsigned char>(text[1]) - unsigned{'0'};
    return tens <= 9 && ones <= 9 ? static_cast<int>(tens * 10 + ones) : -1;
  }
  if (text.size() == 1) {
    const unsigned ones = static_cast<unsigned char>(text[0]) - unsigned{'0'};
    return ones <= 9 ? static_cast<int>(ones) : -1;
  }
  return -1;
}

}  // namespace

std::array<int, 5> RowExclusions(const table::Grid& grid, int row) {
  int v[13] = {};
  bool allSmall = true;
#pragma GCC unroll 10
  for (int col : kInputCols) {
    v[col] = SmallNumber(grid.TextMatrix(row, col));
    allSmall &= v[col] >= 0;
  }
  return allSmall ? SmallExclusions(v) : GeneralExclusions(grid, row);
}

ExclusionTable ComputeExclusions(const table::Grid& grid, const history::HistoryLines& lines) {
  const int n = lines.LastIndex();
  ExclusionTable table(n);
  for (int i = 1; i <= n; ++i) {
    const std::array<int, 5> slots = RowExclusions(grid, i);
    for (int t = 1; t <= 5; ++t) table.Set(i, t, slots[static_cast<std::size_t>(t - 1)]);
  }
  return table;
}

void ShowExclusions(table::Grid& grid, const history::HistoryLines& lines, ExclusionTable& table) {
  table = ComputeExclusions(grid, lines);
  table::BeginBatch(grid);
  grid.SetCols(grid.Cols() + 5);
  const int n = lines.LastIndex();
  const int cols = grid.Cols();
  for (int b = 1; b <= n; ++b) {
    // The next draw's blue, as the table holds it, decides the match.
    const std::string_view nextBlue = b < n ? grid.TextMatrix(b + 1, table::kBlueCol) : std::string_view();
    for (int c = 5; c >= 1; --c) {
      const std::string_view text = table.Text(b, c);
      grid.SetTextMatrix(b, cols - c, text);
      if (b < n && nextBlue == text) {
        grid.SetRow(b);
        grid.SetCol(cols - c);
        grid.SetCellForeColor(table::kRed);
      }
    }
  }
  table::FinishTable(grid, 560);
}

}  // namespace exclusion
