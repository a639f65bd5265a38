/*
 * Checks that table cells give back the text and colour last written to them, and that texts kept
 * in the store stay put. The tests share no state: each builds its own grid, disturbs it by
 * rewriting, copying, resizing, clearing or using a bad index, then reads cells back. Bad indices
 * must end in a failure of kind InvalidCell, which one helper checks by running the call through
 * FailureOf.
 */
#include "table/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/failure.h"
#include "failure_of.h"
#include "table/text_store.h"

namespace {

using common::FailureKind;
using table::Color;
using table::Grid;
using testing_support::FailureOf;

void ExpectInvalidCell(auto&& action) {
  const auto failure = FailureOf(action);
  // ASSERT_TRUE returns from this helper only: the empty optional is not dereferenced below, and
  // the calling test goes on.
  ASSERT_TRUE(failure) << "no failure";
  EXPECT_EQ(failure->kind(), FailureKind::InvalidCell);
}

TEST(Grid, ReadsBackExactlyWhatWasWritten) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(3);
  const std::string longText(200000, '7');
  // The length 3 is needed: built from the bare literal, the string would end at the NUL and hold
  // only "a".
  const std::string withNul("a\0b", 3);
  for (const std::string& text : {std::string(""), std::string("05"), std::string("1234567"), std::string("12345678"),
                                  std::string("红1"), longText, withNul}) {
    // Every text goes into the same cell, so each write also replaces one of another length, and
    // the last one, withNul, stays for the checks below.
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
  // A copy holds the same texts, its own.
  Grid copy = grid;
  grid.SetTextMatrix(1, 2, "changed");
  EXPECT_EQ(copy.TextMatrix(1, 2), "abcdefghijk");
  EXPECT_EQ(copy.TextMatrix(1, 1), "9");
  copy.SetTextMatrix(2, 2, "written into the copy");
  EXPECT_EQ(copy.TextMatrix(2, 2), "written into the copy");
  EXPECT_EQ(copy.TextMatrix(2, 1), withNul);
}

TEST(Grid, ColourGoesToItsCellOnlyAndSurvivesRewrite) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(3);
  grid.SetColoredText(1, 2, "05", Color::Magenta);
  EXPECT_EQ(grid.CellForeColor(1, 2), Color::Magenta);
  // One neighbour shares the row and the next shares the column, so a colour spread along either
  // would show.
  EXPECT_EQ(grid.CellForeColor(1, 1), Color::Default);
  EXPECT_EQ(grid.CellForeColor(2, 2), Color::Default);
  grid.SetColoredText(2, 2, "07", Color::Red);
  // Rewriting a cell's text keeps its colour.
  grid.SetTextMatrix(1, 2, "a text longer than seven bytes");
  EXPECT_EQ(grid.CellForeColor(1, 2), Color::Magenta);
  EXPECT_EQ(grid.TextMatrix(2, 2), "07");
  EXPECT_EQ(grid.CellForeColor(2, 2), Color::Red);
}

// A coloured write replaces the text and the colour, whatever the cell
// held; outside the grid it fails and changes nothing.
TEST(Grid, ColoredTextReplacesTextAndColour) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(3);
  grid.SetColoredText(1, 1, "old", Color::Magenta);
  grid.SetColoredText(2, 1, "07", Color::Red);
  grid.SetColoredText(1, 1, "a longer text", Color::Blue);
  EXPECT_EQ(grid.TextMatrix(1, 1), "a longer text");
  EXPECT_EQ(grid.CellForeColor(1, 1), Color::Blue);
  EXPECT_EQ(grid.TextMatrix(2, 1), "07");
  EXPECT_EQ(grid.CellForeColor(2, 1), Color::Red);
  // Columns run 0 to 2. Counted row by row, 1 * 3 + 3 = 6 would be cell (2, 0), so the column
  // needs a check of its own.
  ExpectInvalidCell([&] { grid.SetColoredText(1, 3, "x", Color::Red); });
  EXPECT_EQ(grid.TextMatrix(1, 1), "a longer text");
  EXPECT_EQ(grid.CellForeColor(1, 1), Color::Blue);
}

TEST(Grid, ResizeKeepsSurvivingCells) {
  Grid grid;
  grid.SetRows(4);
  grid.SetCols(14);
  for (int r = 0; r < 4; ++r) {
    // Each text names its cell, as "305-long-text" for row 3, column 5, so a cell that lands
    // elsewhere after a resize is noticed.
    for (int c = 0; c < 14; ++c) grid.SetTextMatrix(r, c, std::to_string(r * 100 + c) + (c == 5 ? "-long-text" : ""));
  }
  // The loop already wrote 3 * 100 + 13 = "313" here; only the colour is new, and the text check
  // below still holds.
  grid.SetColoredText(3, 13, "313", Color::Blue);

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
  // Row 2 and column 2 existed before the shrink, so their old cells must be out of reach now.
  ExpectInvalidCell([&] { grid.TextMatrix(2, 0); });
  ExpectInvalidCell([&] { grid.TextMatrix(0, 2); });
}

TEST(Grid, ClearEmptiesTextsAndColours) {
  Grid grid;
  // No size is set first: a new grid already has a row 1 and a column 1.
  grid.SetColoredText(1, 1, "a long text in the pool", Color::Red);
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
  // Twenty of the 2000 texts are 200000 bytes long, about 4 MB in all, which makes the store grow
  // well past its first text.
  for (int i = 0; i < 2000; ++i) refs.push_back(store.Add(i % 100 == 0 ? std::string_view(big) : "05"));
  // Comparing addresses catches a move even where the bytes at the new place are equal.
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
