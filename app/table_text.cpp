#include "app/table_text.h"

#include <algorithm>
#include <vector>

#include "common/utf8.h"
#include "exclusion/formulas.h"
#include "exclusion/record.h"
#include "table/layout.h"

namespace app {

namespace {

// The slot of an exclusion cell or header, or 0 elsewhere (and for a table
// that never got its exclusion columns).
int SlotOfCell(const table::Grid& grid, int col) {
  return grid.Cols() == table::kTableCols ? table::SlotOfCol(col) : 0;
}

// What an exclusion cell or header tells beyond its text; empty elsewhere.
std::string Explanation(const FormData& form, int row, int col) {
  const table::Grid& grid = form.MainGrid;
  const int slot = SlotOfCell(grid, col);
  if (slot == 0) return {};
  if (row == 0) return exclusion::RecordText(form.Records.bySlot[static_cast<std::size_t>(slot - 1)]);
  const int draws = form.HistoryLines.Count();
  const std::string_view nextBlue = row < draws ? grid.TextMatrix(row + 1, table::kBlueCol) : std::string_view();
  // The row's arithmetic once more, as the load did it: on the cells it
  // succeeded on, so it cannot fail.
  return exclusion::DescribeSlot(exclusion::WorkRow(grid, row), slot) + "\n" +
         exclusion::VerdictText(exclusion::VerdictOf(grid, draws, row, col), nextBlue);
}

// What a draw's issue tells beyond its text: what is wrong with its line,
// and at the last draw the next draw's exclusions and how such sets have
// fared; nothing elsewhere.
std::vector<std::string> IssueNotes(const FormData& form, int row, int col) {
  std::vector<std::string> notes;
  if (col != table::kIssueCol || row == 0) return notes;
  if (const table::LineFlag* flag = form.Checks.FlagOf(row)) {
    notes.push_back(table::FlagText(*flag, form.HistoryLines));
  }
  if (row == form.ExclusionTable.Draws()) {
    notes.push_back(exclusion::PendingText(form.ExclusionTable));
    if (std::string record = exclusion::SetRecordText(form.Records.set); !record.empty()) {
      notes.back() += "\n" + record;
    }
  }
  return notes;
}

bool Corner(int row, int col) { return row == 0 && col == table::kIssueCol; }

}  // namespace

std::string ShownText(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  return std::string(common::Utf8Prefix(text, maxBytes)) + "…";
}

std::string CellText(const FormData& form, int row, int col) { return ShownText(form.MainGrid.TextMatrix(row, col)); }

std::string CellToolTip(const FormData& form, int row, int col) {
  if (std::string explanation = Explanation(form, row, col); !explanation.empty()) return explanation;
  if (Corner(row, col)) return table::SummaryText(form.Checks, form.HistoryLines);
  std::string text = ShownText(form.MainGrid.TextMatrix(row, col), kMaxToolTipBytes);
  for (const std::string& note : IssueNotes(form, row, col)) text += "\n" + note;
  return text;
}

std::string CellDescription(const FormData& form, int row, int col) {
  if (std::string explanation = Explanation(form, row, col); !explanation.empty()) return explanation;
  if (Corner(row, col)) return table::SummaryText(form.Checks, form.HistoryLines);
  if (col != table::kIssueCol) return {};
  std::string text = ShownText(form.MainGrid.TextMatrix(0, table::kIssueCol));
  for (const std::string& note : IssueNotes(form, row, col)) text += "，" + note;
  return text;
}

std::optional<table::Rgb> CellBackground(const FormData& form, int row, int col) {
  if (col == table::kIssueCol && row > 0 && form.Checks.FlagOf(row)) return kFlagBackground;
  return std::nullopt;
}

std::string CopyText(const FormData& form, std::span<const CellBlock> selection) {
  if (selection.empty()) return {};
  CellBlock span = selection.front();
  for (const CellBlock& block : selection) {
    span.top = std::min(span.top, block.top);
    span.left = std::min(span.left, block.left);
    span.bottom = std::max(span.bottom, block.bottom);
    span.right = std::max(span.right, block.right);
  }
  const auto selected = [&](int row, int col) {
    return std::any_of(selection.begin(), selection.end(), [&](const CellBlock& block) {
      return row >= block.top && row <= block.bottom && col >= block.left && col <= block.right;
    });
  };
  std::string text;
  for (int row = span.top; row <= span.bottom; ++row) {
    if (row > span.top) text += '\n';
    for (int col = span.left; col <= span.right; ++col) {
      if (col > span.left) text += '\t';
      if (selected(row, col)) text += form.MainGrid.TextMatrix(row, col);
    }
  }
  return text;
}

}  // namespace app
