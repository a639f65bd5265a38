#include "table/grid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "common/failure.h"
#include "common/number_text.h"
#include "failure_of.h"
#include "table/text_store.h"

namespace {

using common::FailureKind;
using table::Color;
using table::Grid;
using testing_support::FailureOf;

void ExpectInvalidCell(auto&& action) {
  const auto failure = FailureOf(action);
  ASSERT_TRUE(failure) << "no failure";
  EXPECT_EQ(failure->kind(), FailureKind::InvalidCell);
}

TEST(Grid, ReadsBackExactlyWhatWasWritten) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(3);
  const std::string longText(200000, '7');
  const std::string withNul("a\0b", 3);
  for (const std::string& text : {std::string(""), std::string("05"), std::string("1234567"), std::string("12345678"),
                                  std::string("红1"), longText, withNul}) {
    grid.SetTextMatrix(2, 1, text);
    EXPECT_EQ(grid.TextMatrix(2, 1), text);
  }
  // A long text shortened, and written again over a short one.
  grid.SetTextMatrix(1, 1, longText);
  grid.SetTextMatrix(1, 1, "9");
  grid.SetTextMatrix(1, 2, "abcdefghijk");
  EXPECT_EQ(grid.TextMatrix(1, 1), "9");
  EXPECT_EQ(grid.TextMatrix(1, 2), "abcdefghijk");
  EXPECT_EQ(grid.TextMatrix(2, 1), withNul);
}

// A cell's two-digit number is told without its text, from where the text
// lies: it must be the number of the text itself, for every text, in a
// column of either width and in a copy.
TEST(Grid, TwoDigitValueAtIsTheValueOfTheCellsText) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(2);
  std::vector<std::string> texts = {"", "0", "5", "005", "1a", "a1", " 5", "5 ", "-1", "100", "红1", std::string("0\0", 2)};
  for (int n = 0; n < 100; ++n) texts.emplace_back(common::TwoDigitText(n));
  // Enough long texts that the column's cells take four bytes.
  for (int n = 0; n < 3000; ++n) grid.SetTextMatrix(1, 1, "far text " + std::to_string(n));
  for (const std::string& text : texts) {
    for (const int col : {0, 1}) {
      grid.SetTextMatrix(2, col, text);
      const Grid copy = grid;
      EXPECT_EQ(grid.TwoDigitValueAt(2, col), common::TwoDigitValue(text)) << '"' << text << "\" column " << col;
      EXPECT_EQ(copy.TwoDigitValueAt(2, col), common::TwoDigitValue(text)) << '"' << text << '"';
    }
  }
  // A number written as such is its two-digit text, in either column.
  for (int n = 0; n < 100; ++n) {
    for (const int col : {0, 1}) {
      grid.SetTextMatrix(2, col, common::TwoDigits{n});
      EXPECT_EQ(grid.TextMatrix(2, col), common::TwoDigitText(n));
      EXPECT_EQ(grid.TwoDigitValueAt(2, col), n);
    }
  }
  ExpectInvalidCell([&] { grid.TwoDigitValueAt(3, 0); });
  ExpectInvalidCell([&] { grid.SetTextMatrix(3, 0, common::TwoDigits{5}); });
}

// A run of rows read at once is each row's TwoDigitValueAt, eight rows or
// any other count, whatever text and colour the cells hold; the run must lie
// in the grid.
TEST(Grid, TwoDigitValuesAtIsEachRowsValue) {
  const std::vector<std::string> texts = {"", "00", "07", "99", "5", "100", "红1", "far 1", "33", "0a", "16", "far 2"};
  Grid grid;
  grid.SetRows(static_cast<int>(texts.size()) + 1);
  grid.SetCols(2);
  for (int n = 0; n < 3000; ++n) grid.SetTextMatrix(0, 0, "far text " + std::to_string(n));
  for (std::size_t k = 0; k < texts.size(); ++k) {
    grid.SetColoredText(static_cast<int>(k) + 1, 1, texts[k], k % 2 ? Color::Red : Color::Default);
  }
  const auto expectRuns = [&](auto numbers) {
    constexpr int kRows = static_cast<int>(std::tuple_size_v<decltype(numbers)>);
    for (int first = 1; first + kRows - 1 <= static_cast<int>(texts.size()); ++first) {
      bool twoDigits = true;
      for (int k = 0; k < kRows; ++k) twoDigits &= grid.TwoDigitValueAt(first + k, 1) >= 0;
      EXPECT_EQ(grid.TwoDigitValuesAt(first, 1, numbers), twoDigits) << first;
      for (int k = 0; k < kRows; ++k) {
        EXPECT_EQ(numbers[static_cast<std::size_t>(k)], grid.TwoDigitValueAt(first + k, 1)) << first << "+" << k;
      }
    }
    ExpectInvalidCell([&] { grid.TwoDigitValuesAt(static_cast<int>(texts.size()) + 2 - kRows, 1, numbers); });
    ExpectInvalidCell([&] { grid.TwoDigitValuesAt(1, 2, numbers); });
  };
  expectRuns(std::array<std::int16_t, 8>{});
  expectRuns(std::array<std::int16_t, 3>{});
}

TEST(Grid, ColourGoesToCurrentCellOnlyAndSurvivesRewrite) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(3);
  grid.SetTextMatrix(1, 2, "05");
  grid.SetRow(1);
  grid.SetCol(2);
  grid.SetCellForeColor(Color::Magenta);
  EXPECT_EQ(grid.CellForeColor(1, 2), Color::Magenta);
  EXPECT_EQ(grid.CellForeColor(1, 1), Color::Default);
  EXPECT_EQ(grid.CellForeColor(2, 2), Color::Default);
  grid.SetRow(2);
  grid.SetTextMatrix(2, 2, "07");
  grid.SetCellForeColor(Color::Red);
  grid.SetRow(1);
  // A text that is not two digits gives the column's cells more room:
  // every cell keeps its text and colour.
  grid.SetTextMatrix(1, 2, "a text longer than seven bytes");
  EXPECT_EQ(grid.CellForeColor(1, 2), Color::Magenta);
  EXPECT_EQ(grid.TextMatrix(2, 2), "07");
  EXPECT_EQ(grid.CellForeColor(2, 2), Color::Red);
  grid.SetCellForeColor(Color::Blue);
  EXPECT_EQ(grid.CellForeColor(1, 2), Color::Blue);
  EXPECT_EQ(grid.TextMatrix(1, 2), "a text longer than seven bytes");
}

// A coloured write is the text written, the cell made current and then
// coloured, whatever the cell held, for a shared, a near and a far text.
TEST(Grid, ColoredTextIsWriteThenCurrentCellThenColour) {
  Grid grid;
  grid.SetRows(4);
  grid.SetCols(3);
  for (int n = 0; n < 3000; ++n) grid.SetTextMatrix(3, 0, "far text " + std::to_string(n));
  for (const std::string& text : {std::string("07"), std::string("红1"), std::string("far text 12")}) {
    Grid composed = grid, written = grid;
    composed.SetRow(2);
    composed.SetCol(1);
    composed.SetCellForeColor(Color::Blue);
    written.SetRow(2);
    written.SetCol(1);
    written.SetCellForeColor(Color::Blue);

    composed.SetTextMatrix(1, 2, text);
    composed.SetRow(1);
    composed.SetCol(2);
    composed.SetCellForeColor(Color::Magenta);
    written.SetColoredText(1, 2, text, Color::Magenta);
    for (const Grid* result : {&composed, &written}) {
      EXPECT_EQ(result->TextMatrix(1, 2), text);
      EXPECT_EQ(result->CellForeColor(1, 2), Color::Magenta);
      EXPECT_EQ(result->CellForeColor(2, 1), Color::Blue) << "only the written cell is coloured";
      EXPECT_EQ(result->Row(), 1);
      EXPECT_EQ(result->Col(), 2);
    }
    // Rewriting a coloured cell's text keeps its colour, and a far text
    // written over a near one and back reads back each time.
    written.SetTextMatrix(1, 2, "far text 3");
    EXPECT_EQ(written.TextMatrix(1, 2), "far text 3");
    written.SetTextMatrix(1, 2, "05");
    EXPECT_EQ(written.TextMatrix(1, 2), "05");
    EXPECT_EQ(written.CellForeColor(1, 2), Color::Magenta);
  }
  ExpectInvalidCell([&] { grid.SetColoredText(4, 0, "x", Color::Red); });
  ExpectInvalidCell([&] { grid.SetColoredText(0, 3, "x", Color::Red); });
}

// A run of numbers written at once is each number's coloured write in turn:
// the same cells, colours and current cell, and past the last column, or
// outside the grid, the same failure once the same cells are written.
TEST(Grid, ColoredRunIsEachCellsColoredWriteInTurn) {
  struct Run {
    int row, firstCol;
    std::vector<int> numbers;
  };
  const Run runs[] = {{1, 1, {7, 3, 33, 0, 99}}, {2, 4, {12, 5, 9}}, {1, 0, {}}, {3, 2, {1, 2}}, {1, -1, {4}},
                      {4, 0, {4}}};
  for (const Run& run : runs) {
    Grid base;
    base.SetRows(4);
    base.SetCols(6);
    base.SetColoredText(2, 5, "far", Color::Blue);
    Grid oneByOne = base, atOnce = base;
    const auto byOne = FailureOf([&] {
      for (std::size_t k = 0; k < run.numbers.size(); ++k) {
        oneByOne.SetColoredText(run.row, run.firstCol + static_cast<int>(k), common::TwoDigits{run.numbers[k]},
                                Color::Red);
      }
    });
    const auto together = FailureOf([&] { atOnce.SetColoredTexts(run.row, run.firstCol, run.numbers, Color::Red); });
    ASSERT_EQ(byOne.has_value(), together.has_value()) << run.row << "," << run.firstCol;
    if (byOne) {
      EXPECT_STREQ(together->what(), byOne->what());
    }
    EXPECT_EQ(atOnce.Row(), oneByOne.Row());
    EXPECT_EQ(atOnce.Col(), oneByOne.Col());
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 6; ++col) {
        EXPECT_EQ(atOnce.TextMatrix(row, col), oneByOne.TextMatrix(row, col)) << row << "," << col;
        EXPECT_EQ(atOnce.CellForeColor(row, col), oneByOne.CellForeColor(row, col)) << row << "," << col;
      }
    }
  }
}

TEST(Grid, ResizeKeepsSurvivingCells) {
  Grid grid;
  grid.SetRows(4);
  grid.SetCols(14);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 14; ++c) grid.SetTextMatrix(r, c, std::to_string(r * 100 + c) + (c == 5 ? "-long-text" : ""));
  }
  grid.SetRow(3);
  grid.SetCol(13);
  grid.SetCellForeColor(Color::Blue);

  grid.SetCols(19);
  grid.SetRows(5);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 14; ++c) {
      EXPECT_EQ(grid.TextMatrix(r, c), std::to_string(r * 100 + c) + (c == 5 ? "-long-text" : ""));
    }
    for (int c = 14; c < 19; ++c) EXPECT_EQ(grid.TextMatrix(r, c), "");
  }
  EXPECT_EQ(grid.TextMatrix(4, 0), "");
  EXPECT_EQ(grid.CellForeColor(3, 13), Color::Blue);

  grid.SetCols(2);
  grid.SetRows(2);
  EXPECT_EQ(grid.TextMatrix(1, 1), "101");
  ExpectInvalidCell([&] { grid.TextMatrix(2, 0); });
  ExpectInvalidCell([&] { grid.TextMatrix(0, 2); });
}

TEST(Grid, ClearEmptiesTextsAndColours) {
  Grid grid;
  grid.SetTextMatrix(1, 1, "a long text in the pool");
  grid.SetRow(1);
  grid.SetCol(1);
  grid.SetCellForeColor(Color::Red);
  grid.Clear();
  EXPECT_EQ(grid.TextMatrix(1, 1), "");
  EXPECT_EQ(grid.CellForeColor(1, 1), Color::Default);
  grid.SetTextMatrix(0, 0, "another long text");
  EXPECT_EQ(grid.TextMatrix(0, 0), "another long text");
}

TEST(Grid, IndexOutsideTheGridIsInvalidCell) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(14);
  ExpectInvalidCell([&] { grid.SetTextMatrix(1, 14, "x"); });
  ExpectInvalidCell([&] { grid.SetTextMatrix(3, 0, "x"); });
  ExpectInvalidCell([&] { grid.SetTextMatrix(-1, 0, "x"); });
  ExpectInvalidCell([&] { grid.TextMatrix(0, -1); });
  ExpectInvalidCell([&] { grid.SetCol(14); });
  ExpectInvalidCell([&] { grid.SetRow(3); });
  ExpectInvalidCell([&] { grid.SetColWidth(14, 400); });
  ExpectInvalidCell([&] { grid.SetTopRow(3); });
  const auto failure = FailureOf([&] { grid.SetTextMatrix(2, 14, "x"); });
  ASSERT_TRUE(failure);
  EXPECT_STREQ(failure->what(), "单元格位置无效：第 2 行，第 14 列");
  // Setting both counts to 1 with one fixed row and column is accepted.
  grid.SetRows(1);
  grid.SetCols(1);
  EXPECT_EQ(grid.Rows(), 1);
}

// A text once stored stays where it is while others are added, so that a
// cell's text can be written into another cell.
TEST(TextStore, StoredTextsNeverMove) {
  table::TextStore store;
  const table::TextStore::Ref first = store.Add("2008131");
  const std::string_view view = store.Text(first);
  const std::string big(200000, '7');
  std::vector<table::TextStore::Ref> refs;
  for (int i = 0; i < 2000; ++i) refs.push_back(store.Add(i % 100 == 0 ? std::string_view(big) : "05"));
  EXPECT_EQ(view.data(), store.Text(first).data());
  EXPECT_EQ(view, "2008131");
  for (int i = 0; i < 2000; ++i) EXPECT_EQ(store.Text(refs[static_cast<std::size_t>(i)]), i % 100 == 0 ? big : "05");
  EXPECT_EQ(store.Text(store.Add("")), "");

  Grid grid;
  grid.SetTextMatrix(1, 1, "a text longer than a few bytes");
  for (int i = 0; i < 5000; ++i) grid.SetTextMatrix(0, 1, grid.TextMatrix(1, 1));
  EXPECT_EQ(grid.TextMatrix(0, 1), "a text longer than a few bytes");
}

}  // namespace
