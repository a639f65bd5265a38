#include "table/draw_table.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "common/number_text.h"
#include "table/columns.h"
#include "checks/fields.h"
#include "table/layout.h"
#include "texts/strings.h"

namespace table {

namespace {

// The candidates "01" to "33" that occur in text as plain substrings, bit t
// for t. Every occurrence is a pair of adjacent digits, so one pass over the
// pairs answers all 33 searches at once.
std::uint64_t CandidatesIn(std::string_view text) {
  std::uint64_t candidates = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const int candidate = common::TwoDigitValue(std::string_view(text.data() + i, 2));
    if (candidate >= 1 && candidate <= 33) candidates |= std::uint64_t{1} << candidate;
  }
  return candidates;
}

// Removes every occurrence of the two characters of candidate from text, left
// to right, in one pass, and gives what is left. The kept characters are
// written to `kept`, which has text's size. It may be where text lies, since
// each kept character only moves forward over the removed ones.
std::string_view EraseAll(std::string_view text, std::span<char> kept, std::string_view candidate) {
  std::size_t size = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (at + 1 < text.size() && text[at] == candidate[0] && text[at + 1] == candidate[1]) {
      at += 2;
    } else {
      kept[size++] = text[at++];
    }
  }
  return std::string_view(kept.data(), size);
}

// A red field of more than two characters as the ordering works it: what is
// left of its text, and the candidates left in it. What is left is the field
// itself until something is removed from it, and then lies in the row's
// working space, at start.
struct RedField {
  std::size_t start = 0;
  std::string_view left;
  std::uint64_t candidates = 0;
};

// The longer red fields of a row, as the ordering works them.
struct RedFields {
  std::string text;
  std::vector<RedField> fields;
};

// The ascending reds of a row. The red list is the red fields, each followed
// by a comma. For l = 1, 2, ..., once per red field, the smallest candidate
// "01" to "33" found in the list goes into column l + 6 in magenta. Every
// occurrence of it is then removed from the list. Where none is found, the
// cell stays as it is.
// So a field that is not a two-digit 01 to 33 is placed through a two-digit
// part of it or not at all, and a repeated red is placed once.
// A candidate is two digits and the commas stay, so each field is searched
// and shortened on its own: the list's candidates are its fields' together,
// and only the fields that hold the one placed change. A field of at most
// two characters holds one candidate at most, which its removal empties, so
// such fields are kept only as the candidates they hold together.
// work is working space, kept between rows so that a row costs no
// allocation.
void WriteAscendingReds(Grid& grid, int row, std::span<const std::string_view> reds, RedFields& work) {
  std::vector<RedField>& fields = work.fields;
  fields.clear();
  std::uint64_t shortFields = 0;
  std::size_t size = 0;
  for (const std::string_view red : reds) {
    if (red.size() <= 2) {
      shortFields |= CandidatesIn(red);
    } else {
      fields.push_back({size, red, CandidatesIn(red)});
      size += red.size();
    }
  }
  std::uint64_t left = shortFields;
  for (const RedField& field : fields) left |= field.candidates;
  // Only the fields that something is removed from are written here.
  if (work.text.size() < size) work.text.resize(size);
  for (std::size_t l = 1; l <= reds.size(); ++l) {
    // With no candidate left the list stays as it is.
    if (left == 0) return;
    const int smallest = std::countr_zero(left);
    const std::string_view text = common::TwoDigitText(smallest);
    grid.SetColoredText(row, kFirstOrderedRedCol + static_cast<int>(l) - 1, text, Color::Magenta);
    shortFields &= ~(std::uint64_t{1} << smallest);
    left = shortFields;
    for (RedField& field : fields) {
      if (field.candidates >> smallest & 1) {
        field.left = EraseAll(field.left, std::span(work.text).subspan(field.start, field.left.size()), text);
        field.candidates = CandidatesIn(field.left);
      }
      left |= field.candidates;
    }
  }
}

// Fills row h from its line: the issue; the reds as drawn, in red; the reds
// ascending, in magenta; the blue, in blue.
void FillRow(Grid& grid, int h, const checks::SplitLine& line, RedFields& redFields) {
  if (line.count == 0) {
    throw common::Failure(common::FailureKind::SubscriptOutOfRange,
                          "第 " + std::to_string(h) + " 条历史记录是空行，没有期号");
  }
  const int last = line.count - 1;
  grid.SetTextMatrix(h, kIssueCol, line.fields[0]);
  const auto reds = std::span(line.fields).subspan(1, static_cast<std::size_t>(std::max(last - 1, 0)));
  for (std::size_t k = 0; k < reds.size(); ++k) {
    grid.SetColoredText(h, kFirstDrawnRedCol + static_cast<int>(k), reds[k], Color::Red);
  }
  WriteAscendingReds(grid, h, reds, redFields);
  grid.SetColoredText(h, grid.Cols() - 1, line.fields[static_cast<std::size_t>(last)], Color::Blue);
}

}  // namespace

void FillDrawTable(Grid& grid, const history::LineList& lines, const WindowMetrics& window, checks::LineChecker* checker) {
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

  const texts::Strings& S = texts::kStrings;
  grid.SetTextMatrix(0, kIssueCol, S.issueHeader);
  for (int col = kFirstDrawnRedCol; col < kBlueCol; ++col) {
    grid.SetTextMatrix(0, col, texts::Fill(S.redHeader, {std::to_string(RedPlaceOfCol(col))}));
  }
  grid.SetTextMatrix(0, grid.Cols() - 1, S.blueHeader);

  checks::SplitLine line;
  RedFields redFields;
  int h = 1;
  try {
    for (; h <= draws; ++h) {
      checks::SplitFields(lines[h], line);
      FillRow(grid, h, line, redFields);
      if (checker != nullptr) checker->Check(h, line);
    }
  } catch (common::Failure& failure) {
    failure.SetRow(h);
    throw;
  }

  ShowLaidOut(grid, 500);
}

}  // namespace table
