#include "exclusion/record.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "common/utf8.h"
#include "table/layout.h"

namespace exclusion {

namespace {

constexpr int kRecentTrials = 30;

}  // namespace

ExclusionRecords RecordExclusions(const table::Grid& grid, int draws) {
  ExclusionRecords records;
  for (int slot = 1; slot <= SlotTable::kSlots; ++slot) {
    ColumnRecord& record = records.bySlot[static_cast<std::size_t>(slot - 1)];
    const int col = table::ExclusionCol(slot);
    record.trials = std::max(draws - 1, 0);
    record.recentTrials = std::min(record.trials, kRecentTrials);
    for (int row = 1; row < draws; ++row) {
      const bool failed = grid.CellForeColor(row, col) == table::Color::Red;
      record.failures += failed;
      if (row > record.trials - record.recentTrials) record.recentFailures += failed;
      record.currentRun = failed ? 0 : record.currentRun + 1;
      record.longestRun = std::max(record.longestRun, record.currentRun);
    }
  }
  return records;
}

Verdict VerdictOf(const table::Grid& grid, int draws, int row, int col) {
  if (row >= draws) return Verdict::Pending;
  return grid.CellForeColor(row, col) == table::Color::Red ? Verdict::Failed : Verdict::Held;
}

std::string RecordText(const ColumnRecord& record) {
  std::string text = "失败 " + std::to_string(record.failures) + "/" + std::to_string(record.trials);
  if (record.trials == 0) return text + "\n尚无可判定的一期：还没有下一期开奖";
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.1f%%", 100.0 * record.failures / record.trials);
  text += "\n失败率 " + std::string(rate) + "，随机为 6.25%";
  text += "\n最近 " + std::to_string(record.recentTrials) + " 期失败 " + std::to_string(record.recentFailures) + " 次";
  text +=
      "\n当前连续成功 " + std::to_string(record.currentRun) + " 期，最长 " + std::to_string(record.longestRun) + " 期";
  return text;
}

std::string VerdictText(Verdict verdict, std::string_view nextBlue) {
  // A blue is two digits; a field of any length may stand there, and is
  // told by its beginning.
  constexpr std::size_t kMaxBlueBytes = 32;
  std::string blue(common::Utf8Prefix(nextBlue, kMaxBlueBytes));
  if (nextBlue.size() > kMaxBlueBytes) blue += "…";
  switch (verdict) {
    case Verdict::Failed: return "排除失败：下期蓝号 " + blue;
    case Verdict::Held: return "排除成功：下期蓝号 " + blue;
    case Verdict::Pending: break;
  }
  return "待开奖";
}

std::string PendingText(const SlotTable& exclusions) {
  std::set<std::string_view> numbers;
  const int last = exclusions.Draws();
  for (int slot = 1; slot <= SlotTable::kSlots && last > 0; ++slot) numbers.insert(exclusions.Text(last, slot));
  std::string text = "下期排除：";
  bool first = true;
  for (const std::string_view number : numbers) {
    if (!first) text += ' ';
    text += number;
    first = false;
  }
  return text;
}

}  // namespace exclusion
