#include "table/draw_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "common/number_text.h"
#include "failure_of.h"
#include "grid_text.h"
#include "history/line_list.h"
#include "checks/fields.h"
#include "worked_example.h"

namespace {

using common::FailureKind;
using testing_support::FailureOf;
using testing_support::HistoryOf;
using testing_support::kFirstDraw;
using testing_support::kSecondDraw;
using testing_support::RowText;

// The frame of a usual desktop around the 9,600 by 6,750 twips client area.
const table::WindowMetrics kWindow{0, 0, 9720, 7200};

struct RowCase {
  const char* name;
  std::string line;
  std::string row;  // columns 0 to 13 as RowText gives them
};

void PrintTo(const RowCase& c, std::ostream* os) { *os << c.line; }

class FillRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(FillRowTest, WritesRow) {
  table::Grid grid;
  table::FillDrawTable(grid, HistoryOf({GetParam().line}), kWindow);
  EXPECT_EQ(RowText(grid, 1, 0, 13), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FillRowTest,
    testing::Values(RowCase{"WellFormed", std::string(kFirstDraw),
                            "2008131|27:r|05:r|19:r|31:r|12:r|22:r|05:m|12:m|19:m|22:m|27:m|31:m|09:b"},
                    // A one-digit red never matches, so the ordered columns end early.
                    RowCase{"OneDigitRed", "2008131 27 5 19 31 12 22 09",
                            "2008131|27:r|5:r|19:r|31:r|12:r|22:r|12:m|19:m|22:m|27:m|31:m||09:b"},
                    // Both 05 go at once.
                    RowCase{"RepeatedRed", "2008131 27 05 19 05 12 22 09",
                            "2008131|27:r|05:r|19:r|05:r|12:r|22:r|05:m|12:m|19:m|22:m|27:m||09:b"},
                    RowCase{"OutOfRangeReds", "2008131 34 00 99 01 02 03 09",
                            "2008131|34:r|00:r|99:r|01:r|02:r|03:r|01:m|02:m|03:m||||09:b"},
                    // Longer fields are placed through a two-digit part of them; 123 as
                    // 12, after which its 3 never matches.
                    RowCase{"ThreeDigitReds", "2008131 005 100 133 123 20 21 09",
                            "2008131|005:r|100:r|133:r|123:r|20:r|21:r|05:m|10:m|12:m|13:m|20:m|21:m|09:b"},
                    // Removing 02 from 1023 leaves 13, a candidate it did not hold.
                    RowCase{"RemovalMakesACandidate", "2008131 1023 30 31 32 33 11 09",
                            "2008131|1023:r|30:r|31:r|32:r|33:r|11:r|02:m|11:m|13:m|30:m|31:m|32:m|09:b"},
                    RowCase{"OnlyIssue", "2008131", "2008131|||||||||||||2008131:b"},
                    RowCase{"FourFields", "2008131 27 05 09", "2008131|27:r|05:r|||||05:m|27:m|||||09:b"},
                    // Field 7 goes red into column 7, then the smallest red overwrites it
                    // in magenta; the seventh ordered red goes into column 13 and field 8
                    // then overwrites it in blue.
                    RowCase{"NineFields", "2008131 27 05 19 31 12 22 07 09",
                            "2008131|27:r|05:r|19:r|31:r|12:r|22:r|05:m|07:m|12:m|19:m|22:m|27:m|09:b"},
                    RowCase{"TenFieldsSevenReds", "2008131 01 02 03 04 05 06 07 07 09",
                            "2008131|01:r|02:r|03:r|04:r|05:r|06:r|01:m|02:m|03:m|04:m|05:m|06:m|09:b"},
                    // Two spaces give an empty field: the reds shift one column right.
                    RowCase{"DoubleSpace", "2008131  27 05 19 31 12 22 09",
                            "2008131|:r|27:r|05:r|19:r|31:r|12:r|05:m|12:m|19:m|22:m|27:m|31:m|09:b"},
                    RowCase{"IssueKeptAsText", "第2008131期 27 05 19 31 12 22 09",
                            "第2008131期|27:r|05:r|19:r|31:r|12:r|22:r|05:m|12:m|19:m|22:m|27:m|31:m|09:b"}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

struct FillFailureCase {
  const char* what;
  history::LineList lines;
  FailureKind kind;
  const char* message;
};

TEST(FillDrawTable, FailsOnEntriesThatDoNotFit) {
  const FillFailureCase cases[] = {
      {"an eighth ordered red would go into column 14", HistoryOf({"2008131 01 02 03 04 05 06 07 08 09"}),
       FailureKind::InvalidCell, "单元格位置无效：第 1 行，第 14 列"},
      {"sixteen fields: the fourteenth as drawn goes into column 14", HistoryOf({"1 a b c d e f g h i j k l m n o"}),
       FailureKind::InvalidCell, "单元格位置无效：第 1 行，第 14 列"},
      {"more fields", HistoryOf({"1 a b c d e f g h i j k l m n o p q r s t u v w x y z"}), FailureKind::InvalidCell,
       "单元格位置无效：第 1 行，第 14 列"},
      {"no entries", history::LineList(), FailureKind::SubscriptOutOfRange, "下标越界：历史记录没有任何一期"},
      {"an empty entry", HistoryOf({kFirstDraw, ""}), FailureKind::SubscriptOutOfRange,
       "下标越界：第 2 条历史记录是空行，没有期号"},
  };
  for (const FillFailureCase& c : cases) {
    table::Grid grid;
    const auto failure = FailureOf([&] { table::FillDrawTable(grid, c.lines, kWindow); });
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->kind(), c.kind) << c.what;
    EXPECT_STREQ(failure->what(), c.message) << c.what;
  }
  // Fifteen fields fit.
  table::Grid grid;
  table::FillDrawTable(grid, HistoryOf({"1 a b c d e f g h i j k l m n"}), kWindow);
  EXPECT_EQ(grid.TextMatrix(1, 13), "n");
}

// The table's shape; its placement and widths are checked where they show,
// in the window (app_test.cpp).
TEST(FillDrawTable, GivesTheHeaderRowAndARowPerDraw) {
  table::Grid grid;
  grid.SetTextMatrix(1, 1, "left from before");
  table::FillDrawTable(grid, HistoryOf({kFirstDraw, kSecondDraw}), kWindow);
  EXPECT_EQ(RowText(grid, 0, 0, 13), "期号|红1|红2|红3|红4|红5|红6|红1|红2|红3|红4|红5|红6|蓝");
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.Cols(), 14);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_EQ(grid.TopRow(), 2);
}

}  // namespace

// A line splits at every single space; two in a row give an empty field, a
// line of more than kMaxFields fields keeps its rest in the last one, and
// each field's two-digit value is read with it.
TEST(SplitFields, SplitsAtEverySpaceAndReadsEachFieldsNumber) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  std::string many;
  for (int k = 0; k < 20; ++k) many += (k ? " " : "") + std::to_string(k);
  const Case cases[] = {
      {"", {}},
      {"2008131", {"2008131"}},
      {"2008131 27 05 09", {"2008131", "27", "05", "09"}},
      {"a  b ", {"a", "", "b", ""}},
      {" ", {"", ""}},
      {many, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15 16 17 18 19"}},
  };
  for (const Case& c : cases) {
    checks::SplitLine split;
    checks::SplitFields(c.line, split);
    ASSERT_EQ(split.count, static_cast<int>(c.fields.size())) << '"' << c.line << '"';
    for (std::size_t k = 0; k < c.fields.size(); ++k) {
      EXPECT_EQ(split.fields[k], c.fields[k]) << '"' << c.line << "\" field " << k;
      // Views into the line itself, not into a copy.
      EXPECT_TRUE(split.fields[k].empty() || (split.fields[k].data() >= c.line.data() &&
                                              split.fields[k].data() < c.line.data() + c.line.size()));
      EXPECT_EQ(split.twoDigitValues[k], common::TwoDigitValue(c.fields[k]));
    }
  }
}
