#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "load/form.h"
#include "common/failure.h"
#include "common/number_text.h"
#include "exclusion/exclusion_columns.h"
#include "exclusion/formulas.h"
#include "failure_of.h"
#include "grid_text.h"
#include "history/line_list.h"
#include "table/draw_table.h"
#include "temp_dir.h"
#include "worked_example.h"
#include "words/sentences.h"

namespace {

using common::FailureKind;
using testing_support::FailureOf;
using testing_support::HistoryOf;
using testing_support::kFirstDraw;
using testing_support::kSecondDraw;
using testing_support::RowText;

struct FormulaCase {
  const char* name;
  std::array<std::string, 6> r;  // columns 1 to 6
  std::array<std::string, 6> s;  // columns 7 to 12
  std::string blue;
  std::string slots;  // slots 1 to 5, "|" between
};

void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.name; }

// The five formulas worked on the row's cells, as draw row 1 of a table.
exclusion::RowArithmetic ArithmeticOf(const FormulaCase& c) {
  table::Grid grid;
  grid.SetRows(2);
  grid.SetCols(14);
  for (int i = 0; i < 6; ++i) {
    grid.SetTextMatrix(1, 1 + i, c.r[static_cast<std::size_t>(i)]);
    grid.SetTextMatrix(1, 7 + i, c.s[static_cast<std::size_t>(i)]);
  }
  grid.SetTextMatrix(1, 13, c.blue);
  return exclusion::ArithmeticOfRow(grid, 1);
}

std::string SlotsOfRow(const FormulaCase& c) {
  const exclusion::RowArithmetic arithmetic = ArithmeticOf(c);
  std::string out;
  for (const exclusion::SlotArithmetic& slot : arithmetic.bySlot) {
    out += (out.empty() ? "" : "|") + std::to_string(slot.exclusion);
  }
  return out;
}

class FormulaTest : public testing::TestWithParam<FormulaCase> {};

TEST_P(FormulaTest, GivesSlots) { EXPECT_EQ(SlotsOfRow(GetParam()), GetParam().slots); }

const FormulaCase kRows[] = {
        FormulaCase{
            "Drawn", {"27", "05", "19", "31", "12", "22"}, {"05", "12", "19", "22", "27", "31"}, "09", "1|12|12|15|12"},
        // The first row's numbers written otherwise, as only the general
        // reading takes them: the same slots as the two-digit texts give.
        FormulaCase{"DrawnWrittenOtherwise",
                    {"27", "5", "19", "+31", "12.0", "22"},
                    {"5", "12", " 19", "22", "27", "31.0"},
                    "09",
                    "1|12|12|15|12"},
        FormulaCase{"Ascending",
                    {"05", "12", "19", "22", "27", "31"},
                    {"05", "12", "19", "22", "27", "31"},
                    "12",
                    "1|12|12|13|11"},
        FormulaCase{"Smallest",
                    {"01", "02", "03", "04", "05", "06"},
                    {"01", "02", "03", "04", "05", "06"},
                    "01",
                    "10|15|6|15|4"},
        // Slot 4 is 5 + 1 + 3 + 7 = 16, whose low four bits are 0.
        FormulaCase{"ReducesTo16",
                    {"01", "12", "20", "21", "10", "05"},
                    {"01", "05", "10", "12", "20", "21"},
                    "01",
                    "13|2|1|16|6"},
        FormulaCase{"EmptyRow", {}, {}, "", "3|5|10|7|13"},
        // The blue, R3 and S5 are no inputs.
        FormulaCase{"IgnoresBlueR3S5",
                    {"27", "05", "99999999", "31", "12", "22"},
                    {"05", "12", "19", "22", "x", "31"},
                    "1E999",
                    "1|12|12|15|12"},
        // Halves round to even: R2 2.5 gives 2, 3.5 gives 4; S4 1.5 makes
        // slot 2 5 + 1.5 = 6.5, which gives 6.
        FormulaCase{"HalfDownToEven", {"", "2.5", "", "", "", ""}, {}, "", "3|5|10|9|15"},
        FormulaCase{"HalfUpToEven", {"", "3.5", "", "", "", ""}, {}, "", "3|5|10|11|1"},
        FormulaCase{"HalfSumToEven", {}, {"", "", "", "1.5", "", ""}, "", "3|6|10|7|13"},
        // -20 + 13 = -7: its low four bits are 9.
        FormulaCase{"NegativeSum", {"-20", "", "", "", "", ""}, {}, "", "3|5|10|7|9"},
        FormulaCase{"TextCountsAsZero", {"ab", "x5", "", "", "", ""}, {"?", "", "", "", "", ""}, "", "3|5|10|7|13"},
        // Halves of every digit cell: R2 2.5 gives 2, R5 5.5 gives 6, R6 7.5
        // 8, S1 14.5 14, S2 19.5 20, S3 1.5 2 and S6 -3.5 -4; slot 3's sum
        // -4 - 3.5 + 10 = 2.5 gives 2.
        FormulaCase{"HalvesInEveryDigitCell",
                    {"", "2.5", "", "", "5.5", "7.5"},
                    {"14.5", "19.5", "1.5", "", "", "-3.5"},
                    "",
                    "7|2|2|1|15"},
        // Large values short of overflow: R2 19 and S2 100 have digit sums
        // of ones digit 0; slot 2 is 1 + 9999 - 9000.25 + 5 = 1004.75, slot
        // 3 1 - 900 + 31 + 10 = -858 (low four bits 6), slot 4 5 + 9999 + 0
        // + 7 = 10011 and slot 5 0 - 29000.5 + 30000 + 13 = 1012.5.
        FormulaCase{"LargeValues",
                    {"30000", "19", "", "-29000.5", "99999", "12345"},
                    {"99999", "1E2", "2147483647", "-9000.25", "", "31"},
                    "",
                    "10|13|6|11|4"},
};

INSTANTIATE_TEST_SUITE_P(Rows, FormulaTest, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<FormulaCase>& info) { return info.param.name; });

double Number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not a number: " << text;
  return value;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + separator.size())) {
    parts.push_back(text.substr(0, at));
  }
  parts.push_back(text);
  return parts;
}

// Each slot's derivation tells the arithmetic that gave its exclusion: its
// terms add up, in order, to the sum it shows; that sum rounds, halves to
// even, to the whole number it reduces; and the reduction, the whole
// number's lowest four bits with 0 standing for 16, is the slot's number.
// Every cell it says was rounded was rounded so.
TEST_P(FormulaTest, DerivationTellsTheArithmetic) {
  const exclusion::RowArithmetic arithmetic = ArithmeticOf(GetParam());
  const std::vector<std::string_view> slots = Split(GetParam().slots, "|");
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string text = words::DescribeSlot(arithmetic, slot);
    SCOPED_TRACE(text);
    const std::vector<std::string_view> lines = Split(text, "\n");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "第 " + std::to_string(slot) + " 号排除 = " + words::FormulaText(slot));
    ASSERT_TRUE(lines[1].starts_with("= "));
    const std::vector<std::string_view> sides = Split(lines[1].substr(2), " = ");
    ASSERT_EQ(sides.size(), 2u);
    const std::vector<std::string_view> terms = Split(sides[0], " + ");
    EXPECT_EQ(terms.size(), Split(words::FormulaText(slot), " + ").size());
    double sum = 0;
    for (const std::string_view term : terms) sum += Number(term);

    std::vector<std::string_view> steps = Split(sides[1], "，");
    EXPECT_EQ(Number(steps[0]), sum);
    double whole = sum;
    if (steps.size() > 1 && steps[1].starts_with("取整为 ")) {
      whole = Number(steps[1].substr(std::string_view("取整为 ").size()));
      EXPECT_NE(whole, sum);
      EXPECT_EQ(whole, std::nearbyint(sum));
      steps.erase(steps.begin() + 1);
    }
    ASSERT_GE(steps.size(), 2u);
    const std::string_view reduction = whole >= 0 ? "除以 16 余 " : "按二进制取低 4 位得 ";
    ASSERT_TRUE(steps[1].starts_with(reduction)) << steps[1];
    const int low = static_cast<int>(Number(steps[1].substr(reduction.size())));
    EXPECT_EQ(low, static_cast<std::uint16_t>(static_cast<std::int16_t>(whole)) & 15);
    EXPECT_EQ(steps.size() == 3 && steps[2] == "记作 16", low == 0);
    EXPECT_EQ(std::to_string(low == 0 ? 16 : low), slots[static_cast<std::size_t>(slot - 1)]);

    if (lines.size() > 2) {
      ASSERT_EQ(lines.size(), 3u);
      ASSERT_TRUE(lines[2].starts_with("（取整：") && lines[2].ends_with("）"));
      const std::string_view notes =
          lines[2].substr(std::string_view("（取整：").size(), lines[2].size() - std::string_view("（取整：）").size());
      for (const std::string_view note : Split(notes, "，")) {
        const std::vector<std::string_view> parts = Split(note, " ");
        ASSERT_EQ(parts.size(), 4u) << note;
        EXPECT_EQ(parts[2], "→");
        EXPECT_EQ(Number(parts[3]), std::nearbyint(Number(parts[1]))) << note;
        EXPECT_NE(Number(parts[3]), Number(parts[1])) << note;
      }
    }
  }
}

// Two-digit numbers are read at once; written with a sign, the same values
// take the general reading and must give the same slots, for every value 0
// to 99 in every input.
TEST(RowExclusions, SmallNumbersAgreeWithTheGeneralReading) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> value(0, 99);
  for (int round = 0; round < 2000; ++round) {
    FormulaCase plain{"", {}, {}, "", ""}, signed_{"", {}, {}, "", ""};
    for (std::size_t i = 0; i < 12; ++i) {
      const int v = round < 100 ? (round + static_cast<int>(i) * 7) % 100 : value(random);
      std::string& p = i < 6 ? plain.r[i] : plain.s[i - 6];
      std::string& q = i < 6 ? signed_.r[i] : signed_.s[i - 6];
      p = (v < 10 && round % 2 ? "0" : "") + std::to_string(v);
      q = "+" + std::to_string(v);
    }
    ASSERT_EQ(SlotsOfRow(plain), SlotsOfRow(signed_)) << "round " << round;
  }
}

TEST(RowExclusions, LargeNumbersInUsedCellsOverflow) {
  const std::string huge(5000, '9');
  for (const FormulaCase& c : {
           FormulaCase{"R2Beyond16Bits", {"", "32768", "", "", "", ""}, {}, "", ""},
           FormulaCase{"Slot5Sum", {"40000", "", "", "", "", ""}, {}, "", ""},
           FormulaCase{"S1Beyond32Bits", {}, {"3000000000", "", "", "", "", ""}, "", ""},
           FormulaCase{"S1QuotientBeyond16Bits", {}, {"400000", "", "", "", "", ""}, "", ""},
           FormulaCase{"FiveThousandDigits", {}, {"", "", "", "", "", huge}, "", ""},
       }) {
    const auto failure = FailureOf([&] { SlotsOfRow(c); });
    ASSERT_TRUE(failure) << c.name << ": no failure";
    EXPECT_EQ(failure->kind(), FailureKind::Overflow) << c.name;
  }
}

class ShowExclusionsTest : public testing::Test {
 protected:
  void Run(std::initializer_list<std::string_view> lines) {
    history_ = HistoryOf(lines);
    table::FillDrawTable(grid_, history_, {0, 0, 9720, 7200});
    exclusion::ShowExclusions(grid_, history_, table_);
  }
  history::LineList history_;
  table::Grid grid_;
  exclusion::SlotTable table_;
};

TEST_F(ShowExclusionsTest, MarksExclusionsTheNextDrawProvedWrong) {
  Run({kFirstDraw, kSecondDraw});
  EXPECT_EQ(grid_.Cols(), 19);
  // Columns 14 to 18 hold slots 5 to 1; the next blue is 12.
  EXPECT_EQ(RowText(grid_, 1, 14, 18), "12:r|15|12:r|12:r|01");
  EXPECT_EQ(RowText(grid_, 2, 14, 18), "11|13|12|12|01");
  EXPECT_EQ(RowText(grid_, 0, 14, 18), "||||");
  // The draw columns keep their texts and colours.
  EXPECT_EQ(RowText(grid_, 1, 0, 13), "2008131|27:r|05:r|19:r|31:r|12:r|22:r|05:m|12:m|19:m|22:m|27:m|31:m|09:b");
  EXPECT_EQ(table_.Text(1, 1), "01");
  EXPECT_EQ(table_.Text(2, 5), "11");
  // The table keeps which failed: slots 5, 3 and 2 of draw 1, as marked.
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_EQ(table_.Failed(1, slot), slot == 2 || slot == 3 || slot == 5) << slot;
    EXPECT_FALSE(table_.Failed(2, slot)) << slot;
  }

  EXPECT_EQ(grid_.TopRow(), 2);
}

TEST_F(ShowExclusionsTest, ComparesTheNextBlueAsText) {
  // The next blue written 12 with one more digit, then as one digit.
  Run({kFirstDraw, "2008132 05 12 19 22 27 31 012", "2008133 05 12 19 22 27 31 1"});
  EXPECT_EQ(RowText(grid_, 1, 14, 18), "12|15|12|12|01");
  EXPECT_EQ(RowText(grid_, 2, 14, 18), "11|13|12|12|01");
}

TEST_F(ShowExclusionsTest, OneDrawIsNeverMarked) {
  Run({"2008131 01 02 03 04 05 06 04"});
  EXPECT_EQ(RowText(grid_, 1, 14, 18), "04|15|06|15|10");
}

TEST_F(ShowExclusionsTest, OverflowEndsTheStep) {
  const auto failure = FailureOf([&] { Run({"2008131 27 40000 19 31 12 22 09"}); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), FailureKind::Overflow);
}

}  // namespace

namespace {

// The whole load, as the program runs it, on real draws.
TEST(RealHistory, EveryDrawGetsItsExclusionsAndMarks) {
  testing_support::TempDir dir;
  std::filesystem::copy_file(REAL_DRAWS_FILE, dir.path() / "HisData.txt");
  const load::FormData form = load::OnFormLoad(dir.path().string(), load::DesignMetrics());
  const table::Grid& grid = form.MainGrid;

  // The first draw, 2025005 10 16 19 27 28 30 09 (A = B = 7): slots 1 to 5
  // are 25, 33, 42, 16 and 57, that is 09, 01, 10, 16 and 09; the next
  // draw's blue is 06.
  EXPECT_EQ(RowText(grid, 1, 0, 18),
            "2025005|10:r|16:r|19:r|27:r|28:r|30:r|10:m|16:m|19:m|27:m|28:m|30:m|09:b|09|16|10|01|09");
  const int n = form.HistoryLines.Count();
  ASSERT_EQ(n, 243);
  int marked = 0;
  for (int b = 1; b <= n; ++b) {
    for (int col = 14; col <= 18; ++col) {
      const bool red = grid.CellForeColor(b, col) == table::Color::Red;
      EXPECT_EQ(red, b < n && grid.TextMatrix(b + 1, 13) == grid.TextMatrix(b, col)) << "row " << b;
      EXPECT_EQ(red, form.ExclusionTable.Failed(b, table::SlotOfCol(col))) << "row " << b;
      marked += red;
    }
  }
  // Five exclusions of sixteen numbers: a few in every hundred fail.
  EXPECT_GT(marked, 0);
  EXPECT_LT(marked, (n - 1) * 5 / 4);
}

}  // namespace
