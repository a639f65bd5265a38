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

}  // namespace

std::array<int, 5> RowExclusions(const table::Grid& grid, int row) {
  enum { R1 = 1, R2, R3, R4, R5, R6, S1, S2, S3, S4, S5, S6 };
  // Each input cell is read once; R3 and S5 take no part and are not read.
  double v[13] = {};
  for (int col : {R1, R2, R4, R5, R6, S1, S2, S3, S4, S6}) v[col] = CellNumber(grid.TextMatrix(row, col));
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
  for (int b = 1; b <= n; ++b) {
    for (int c = 5; c >= 1; --c) {
      const std::string_view text = table.Text(b, c);
      grid.SetTextMatrix(b, grid.Cols() - c, text);
      // The next draw's blue, as the table holds it, decides the match.
      if (b < n && grid.TextMatrix(b + 1, table::kBlueCol) == text) {
        grid.SetRow(b);
        grid.SetCol(grid.Cols() - c);
        grid.SetCellForeColor(table::kRed);
      }
    }
  }
  table::FinishTable(grid, 560);
}

}  // namespace exclusion
