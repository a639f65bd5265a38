#include "table/draw_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "common/number_text.h"
#include "table/fields.h"
#include "table/layout.h"

namespace table {

namespace {

using common::TwoDigitText;
using common::TwoDigitValue;

// The smallest t from 1 to 33 whose two-digit text ("01" to "33") occurs in
// the list, or 0. Trying t = 1, 2, ..., 33 in turn as plain substrings finds
// just this one: every occurrence is a pair of adjacent digits, so one pass
// over the pairs answers all 33 searches at once.
int SmallestCandidate(std::string_view list) {
  int smallest = 0;
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    const int candidate = TwoDigitValue(list.substr(i, 2));
    if (candidate >= 1 && candidate <= 33 && (smallest == 0 || candidate < smallest)) smallest = candidate;
  }
  return smallest;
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

// The ascending reds of a row: for l = 1, 2, ... one per red field, the
// smallest candidate "01" to "33" found in the comma-separated list of the
// red fields goes into column l + 6 in magenta, and every occurrence of it
// is removed from the list; where none is found the cell stays as it is. A
// field that is not a two-digit 01 to 33 is so placed through a two-digit
// part of it or not at all, and a repeated red is placed once. numbers are
// the reds', and redList is working space, kept between rows so that a
// row costs no allocation.
void WriteAscendingReds(Grid& grid, int row, std::span<const std::string_view> reds, RedNumbers numbers,
                        std::string& redList) {
  const int count = static_cast<int>(reds.size());

  // Where every red is exactly two digits, the list's digit pairs are the
  // reds themselves and a removal leaves two commas together, never a new
  // pair: the searches find the distinct values, smallest first, which
  // are written at once.
  if (numbers.AllTwoDigits()) {
    // Each red sets one bit at most, so that there are no more values than
    // reds; room for all 33 all the same.
    std::array<int, 33> ascending;
    std::size_t placed = 0;
    for (std::uint64_t bits = numbers.Bits(); bits != 0; bits &= bits - 1) ascending[placed++] = std::countr_zero(bits);
    grid.SetColoredTexts(row, kFirstOrderedRedCol, std::span(ascending).first(placed), Color::Magenta);
    return;
  }

  redList.clear();
  for (const std::string_view red : reds) {
    redList += red;
    redList += ',';
  }
  for (int l = 1; l <= count; ++l) {
    const int candidate = SmallestCandidate(redList);
    if (candidate == 0) continue;
    grid.SetColoredText(row, kFirstOrderedRedCol + l - 1, common::TwoDigits{candidate}, Color::Magenta);
    EraseAll(redList, TwoDigitText(candidate));
  }
}

// Writes field k of the line into (row, col) in the given colour: a
// two-digit field as its number, which the grid then need not read again.
[[gnu::always_inline]] inline void WriteField(Grid& grid, int row, int col, const SplitLine& line, int k,
                                              Color color) {
  const auto at = static_cast<std::size_t>(k);
  if (const int value = line.twoDigitValues[at]; value >= 0) {
    grid.SetColoredText(row, col, common::TwoDigits{value}, color);
  } else {
    grid.SetColoredText(row, col, line.fields[at], color);
  }
}

// Fills row h from its line: the issue, the reds as drawn, the reds
// ascending and the blue; each coloured cell is written, made the current
// cell and coloured, in one write. Gives the reds' numbers, as it took them.
// redList is working space, kept between rows so that a row costs no
// allocation.
RedNumbers FillRow(Grid& grid, int h, const SplitLine& line, std::string& redList) {
  if (line.count == 0) {
    throw common::Failure(common::FailureKind::SubscriptOutOfRange,
                          "第 " + std::to_string(h) + " 条历史记录是空行，没有期号");
  }
  const int last = line.count - 1;
  grid.SetTextMatrix(h, kIssueCol, line.fields[0]);
  grid.SetRow(h);

  const auto redCount = static_cast<std::size_t>(std::max(last - 1, 0));
  const RedNumbers reds = RedNumbersOf(line);
  if (reds.AllTwoDigits()) {
    grid.SetColoredTexts(h, kFirstDrawnRedCol, std::span(line.twoDigitValues).subspan(1, redCount), Color::Red);
  } else {
    for (int j = 1; j <= last - 1; ++j) WriteField(grid, h, j, line, j, Color::Red);
  }
  WriteAscendingReds(grid, h, std::span(line.fields).subspan(1, redCount), reds, redList);

  WriteField(grid, h, grid.Cols() - 1, line, last, Color::Blue);
  return reds;
}

}  // namespace

void FillDrawTable(Grid& grid, const history::LineList& lines, const WindowMetrics& window, LineChecker* checker) {
  BeginChanges(grid);

  // Single-precision arithmetic, in twips.
  grid.SetPlacement(window.scaleLeft + 100.0f, window.scaleTop + 200.0f, window.outerWidth - 650.0f,
                    window.outerHeight - 800.0f);

  grid.SetRows(1);
  grid.SetCols(1);
  grid.Clear();
  const int draws = lines.LastIndex();
  grid.SetRows(draws + 1);
  grid.SetCols(kDrawCols);

  grid.SetTextMatrix(0, kIssueCol, "期号");
  for (int col = kFirstDrawnRedCol; col < kBlueCol; ++col) {
    const int position = col < kFirstOrderedRedCol ? col : col - 6;
    grid.SetTextMatrix(0, col, "红" + std::to_string(position));
  }
  grid.SetTextMatrix(0, grid.Cols() - 1, "蓝");

  SplitLine line;
  std::string redList;
  for (int h = 1; h <= draws; ++h) {
    SplitWithValues(lines[h], line);
    const RedNumbers reds = FillRow(grid, h, line, redList);
    if (checker != nullptr) checker->Check(h, line, reds);
  }

  ShowLaidOut(grid, 500);
}

}  // namespace table
