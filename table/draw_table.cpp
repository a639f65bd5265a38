#include "table/draw_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/failure.h"

namespace table {

void BeginBatch(Grid& grid) {
  grid.SetVisible(false);
  grid.SetRedraw(false);
}

void FinishTable(Grid& grid, int issueColWidth) {
  for (int i = 0; i < grid.Cols(); ++i) {
    grid.SetColWidth(i, i == 0 ? issueColWidth : 400);
    grid.SetColAlignment(i, Alignment::Center);
  }
  grid.SetRedraw(true);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  grid.SetTopRow(grid.Rows() - 1);
  grid.SetVisible(true);
}

namespace {

// A row's writes reach column 14, which the table does not have, at the
// fifteenth field of a line of sixteen or more: no field past the sixteenth
// is ever written, so a line is split into at most that many.
constexpr std::size_t kMaxFields = 16;

using Fields = std::array<std::string_view, kMaxFields>;

// The line's fields split at every single space, and their count: two
// spaces in a row give an empty field between them. An empty line has no
// field at all. A line of more than kMaxFields fields keeps its rest in the
// last one.
int SplitFields(std::string_view line, Fields& fields) {
  if (line.empty()) return 0;
  int count = 0;
  const char* start = line.data();
  const char* const end = start + line.size();
  for (const char* at = start; at != end && count + 1 < static_cast<int>(kMaxFields); ++at) {
    if (*at != ' ') continue;
    fields[static_cast<std::size_t>(count++)] = std::string_view(start, static_cast<std::size_t>(at - start));
    start = at + 1;
  }
  fields[static_cast<std::size_t>(count++)] = std::string_view(start, static_cast<std::size_t>(end - start));
  return count;
}

// The value of a field of exactly two digits, else -1.
int TwoDigitValue(std::string_view field) {
  if (field.size() != 2 || field[0] < '0' || field[0] > '9' || field[1] < '0' || field[1] > '9') return -1;
  return (field[0] - '0') * 10 + (field[1] - '0');
}

// The smallest t from 1 to 33 whose two-digit text ("01" to "33") occurs in
// the list, or 0. Trying t = 1, 2, ..., 33 in turn as plain substrings finds
// just this one: every occurrence is a pair of adjacent digits, so one pass
// over the pairs answers all 33 searches at once.
int SmallestCandidate(std::string_view list) {
  int best = 0;
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    const int t = TwoDigitValue(list.substr(i, 2));
    if (t >= 1 && t <= 33 && (best == 0 || t < best)) best = t;
  }
  return best;
}

// Removes every occurrence of part, left to right, in one pass: erasing them
// one at a time would move the rest of a long text once for each. The kept
// pieces move forward over the removed ones; the searches run ahead of them
// in text not yet moved.
void EraseAll(std::string& text, std::string_view part) {
  std::size_t kept = text.find(part);
  if (kept == std::string::npos) return;
  std::size_t from = kept + part.size();
  for (;;) {
    const std::size_t at = text.find(part, from);
    const std::size_t end = at == std::string::npos ? text.size() : at;
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(end),
              text.begin() + static_cast<std::ptrdiff_t>(kept));
    kept += end - from;
    if (at == std::string::npos) break;
    from = at + part.size();
  }
  text.resize(kept);
}

// Fills row h from its line; redList is working space, kept between rows so
// that a row costs no allocation. Each coloured cell is written, then made
// the current cell and coloured.
void FillRow(Grid& grid, int h, std::string_view line, std::string& redList) {
  Fields fields;
  const int count = SplitFields(line, fields);
  if (count == 0) {
    throw common::Failure(common::FailureKind::SubscriptOutOfRange,
                          "第 " + std::to_string(h) + " 条历史记录是空行，没有期号");
  }
  const int u = count - 1;
  grid.SetTextMatrix(h, kIssueCol, fields[0]);
  grid.SetRow(h);

  // The values 1 to 33 of the red fields, while every field is two digits.
  std::uint64_t present = 0;
  bool twoDigits = true;
  for (int j = 1; j <= u - 1; ++j) {
    const std::string_view field = fields[static_cast<std::size_t>(j)];
    grid.SetColoredText(h, j, field, kRed);
    const int value = TwoDigitValue(field);
    if (value < 0) twoDigits = false;
    if (value >= 1 && value <= 33) present |= std::uint64_t{1} << value;
  }

  // Ascending order by the smallest two-digit candidate, "01" to "33", found
  // in the comma-separated list of the red fields: a field that is not a
  // two-digit 01 to 33 is placed through a two-digit part of it or not at
  // all, as the file's format requires two digits. Every occurrence of a
  // found candidate is removed, so a repeated red is placed once.
  char candidate[2];
  const auto place = [&](int l, int t) __attribute__((always_inline)) {
    candidate[0] = static_cast<char>('0' + t / 10);
    candidate[1] = static_cast<char>('0' + t % 10);
    grid.SetColoredText(h, l + 6, std::string_view(candidate, 2), kMagenta);
  };
  if (twoDigits) {
    // Two-digit fields are the list's only digit pairs, and removing one
    // leaves two commas together, never a new pair: the candidates found are
    // the distinct values, smallest first.
    for (int l = 1; l <= u - 1 && present != 0; ++l) {
      place(l, std::countr_zero(present));
      present &= present - 1;
    }
  } else {
    redList.clear();
    for (int j = 1; j <= u - 1; ++j) {
      redList += fields[static_cast<std::size_t>(j)];
      redList += ',';
    }
    for (int l = 1; l <= u - 1; ++l) {
      const int t = SmallestCandidate(redList);
      if (t == 0) continue;
      place(l, t);
      EraseAll(redList, std::string_view(candidate, 2));
    }
  }

  grid.SetColoredText(h, grid.Cols() - 1, fields[static_cast<std::size_t>(u)], kBlue);
}

}  // namespace

void FillDrawTable(Grid& grid, const history::HistoryLines& lines, const WindowMetrics& window) {
  BeginBatch(grid);

  // Single-precision arithmetic, in twips.
  grid.SetPlacement(window.scaleLeft + 100.0f, window.scaleTop + 200.0f,
                    window.outerWidth - 650.0f, window.outerHeight - 800.0f);

  grid.SetRows(1);
  grid.SetCols(1);
  grid.Clear();
  const int n = lines.LastIndex();
  grid.SetRows(n + 1);
  grid.SetCols(kDrawCols);

  grid.SetTextMatrix(0, kIssueCol, "期号");
  for (int col = 1; col <= 12; ++col) {
    grid.SetTextMatrix(0, col, "红" + std::to_string(col <= 6 ? col : col - 6));
  }
  grid.SetTextMatrix(0, grid.Cols() - 1, "蓝");

  std::string redList;
  for (int h = 1; h <= n; ++h) FillRow(grid, h, lines[h], redList);

  FinishTable(grid, 500);
}

}  // namespace table
