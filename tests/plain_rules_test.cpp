// The quick rules of the fill and of the formulas against their plain
// twins, on many random lines of every field length and count.
#include "plain_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "exclusion/exclusion_columns.h"
#include "failure_of.h"
#include "history/line_list.h"
#include "load/form.h"
#include "table/draw_table.h"
#include "worked_example.h"

namespace {

using testing_support::FailureOf;
using testing_support::PlainTable;
using testing_support::PlainTableOf;

// Random history entries: mostly draws, with fields of any length, from
// empty to hundreds of characters, of the characters that numbers, the red
// list and the split are made of, and in any count.
class RandomEntries {
 public:
  explicit RandomEntries(std::uint32_t seed) : random_(seed) {}

  std::string Entry() {
    const int fields = Pick(0, 9) < 8 ? Pick(1, 10) : Pick(0, 20);
    std::string entry;
    for (int k = 0; k < fields; ++k) entry += (k ? " " : "") + Field();
    return entry;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string Field() {
    switch (Pick(0, 9)) {
      case 0: case 1: case 2: case 3: return testing_support::PlainTwoDigits(Pick(1, 33));
      case 4: return testing_support::PlainTwoDigits(Pick(0, 99));
      case 5: return Chars(Pick(0, 2), "0123456789");
      case 6: return Chars(Pick(3, 8), "0123456789");
      case 7: return Chars(Pick(0, 8), "0123456789.+-eE\t\n,x");
      case 8: return Chars(Pick(9, 40), "0123");
      default: return Chars(Pick(0, 300), "0123456789,.");
    }
  }

  std::string Chars(int count, std::string_view alphabet) {
    std::string text;
    for (int i = 0; i < count; ++i) text += alphabet[static_cast<std::size_t>(Pick(0, static_cast<int>(alphabet.size()) - 1))];
    return text;
  }

  std::mt19937 random_;
};

// The draw table and exclusion columns the program makes of the lines, or
// the failure it ends in, against the plain table of them.
std::string DifferenceFromPlain(const history::LineList& lines, const PlainTable& plain) {
  table::Grid grid;
  exclusion::SlotTable exclusions;
  const auto failure = FailureOf([&] {
    table::FillDrawTable(grid, lines, load::DesignMetrics());
    exclusion::ShowExclusions(grid, lines, exclusions);
  });
  if (failure || plain.failure) {
    if (failure && plain.failure && failure->kind() == *plain.failure) return "";
    return failure ? std::string("the program failed: ") + failure->what() : std::string("the program did not fail");
  }
  return testing_support::PlainDifference(plain, grid);
}

TEST(PlainTwins, AgreeWithTheProgramOnRandomLines) {
  RandomEntries random(20260104);
  int failed = 0, filled = 0;
  for (int history = 0; history < 200000; ++history) {
    history::LineList lines;
    lines.Add(random.Entry());
    lines.Add(random.Entry());
    const PlainTable plain = PlainTableOf(lines);
    ASSERT_EQ(DifferenceFromPlain(lines, plain), "") << "lines \"" << lines[1] << "\" and \"" << lines[2] << '"';
    ++(plain.failure ? failed : filled);
  }
  // Both ends are reached often: the tables and the failures.
  EXPECT_GT(filled, 50000);
  EXPECT_GT(failed, 50000);
}

// The twins hold the program's own worked example.
TEST(PlainTwins, WorkTheTwoDrawsAsDescribed) {
  const PlainTable plain = PlainTableOf(
      testing_support::HistoryOf({testing_support::kFirstDraw, testing_support::kSecondDraw}));
  ASSERT_FALSE(plain.failure);
  std::string first;
  for (const testing_support::PlainCell& cell : plain.rows[0]) {
    first += cell.text + (cell.color == table::Color::Red ? ":r" : cell.color == table::Color::Magenta ? ":m"
                          : cell.color == table::Color::Blue ? ":b" : "") + "|";
  }
  EXPECT_EQ(first,
            "2008131|27:r|05:r|19:r|31:r|12:r|22:r|05:m|12:m|19:m|22:m|27:m|31:m|09:b|12:r|15|12:r|12:r|01|");
}

}  // namespace
