#include "table/grid.h"

#include <gtest/gtest.h>

#include <string>

#include "common/failure.h"

namespace {

using common::Failure;
using common::FailureKind;
using table::Grid;

void ExpectInvalidCell(auto&& action) {
  try {
    action();
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_EQ(f.kind(), FailureKind::InvalidCell);
  }
}

TEST(Grid, DesignTimeDefaults) {
  Grid grid;
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Cols(), 2);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  EXPECT_EQ(grid.TextMatrix(1, 1), "");
  EXPECT_FALSE(grid.CellForeColor(1, 1));
  EXPECT_EQ(grid.Left(), 120);
  EXPECT_EQ(grid.Top(), 120);
  EXPECT_EQ(grid.Width(), 2655);
  EXPECT_EQ(grid.Height(), 1575);
}

TEST(Grid, ReadsBackExactlyWhatWasWritten) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(3);
  const std::string longText(200000, '7');
  const std::string withNul("a\0b", 3);
  for (const std::string& text : {std::string(""), std::string("05"), std::string("1234567"),
                                  std::string("12345678"), std::string("红1"), longText, withNul}) {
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

TEST(Grid, ColourGoesToCurrentCellOnlyAndSurvivesRewrite) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(3);
  grid.SetTextMatrix(1, 2, "05");
  grid.SetRow(1);
  grid.SetCol(2);
  grid.SetCellForeColor(table::kMagenta);
  EXPECT_EQ(grid.CellForeColor(1, 2), table::kMagenta);
  EXPECT_FALSE(grid.CellForeColor(1, 1));
  EXPECT_FALSE(grid.CellForeColor(2, 2));
  grid.SetTextMatrix(1, 2, "a text longer than seven bytes");
  EXPECT_EQ(grid.CellForeColor(1, 2), table::kMagenta);
  grid.SetCellForeColor(table::kBlue);
  EXPECT_EQ(grid.CellForeColor(1, 2), table::kBlue);
  EXPECT_EQ(grid.TextMatrix(1, 2), "a text longer than seven bytes");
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
  grid.SetCellForeColor(table::kBlue);

  grid.SetCols(19);
  grid.SetRows(5);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 14; ++c) {
      EXPECT_EQ(grid.TextMatrix(r, c), std::to_string(r * 100 + c) + (c == 5 ? "-long-text" : ""));
    }
    for (int c = 14; c < 19; ++c) EXPECT_EQ(grid.TextMatrix(r, c), "");
  }
  EXPECT_EQ(grid.TextMatrix(4, 0), "");
  EXPECT_EQ(grid.CellForeColor(3, 13), table::kBlue);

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
  grid.SetCellForeColor(table::kRed);
  grid.Clear();
  EXPECT_EQ(grid.TextMatrix(1, 1), "");
  EXPECT_FALSE(grid.CellForeColor(1, 1));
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
  try {
    grid.SetTextMatrix(2, 14, "x");
  } catch (const Failure& f) {
    EXPECT_STREQ(f.what(), "单元格位置无效：第 2 行，第 14 列");
  }
  // Setting both counts to 1 with one fixed row and column is accepted.
  grid.SetRows(1);
  grid.SetCols(1);
  EXPECT_EQ(grid.Rows(), 1);
}

TEST(Grid, ColoredTextIsTextThenCurrentCellThenColour) {
  Grid grid;
  grid.SetRows(3);
  grid.SetCols(3);
  grid.SetTextMatrix(2, 1, "a text longer than a cell holds");
  for (const char* text : {"05", "", "1234567", "a text longer than a cell holds, again"}) {
    grid.SetColoredText(2, 1, text, table::kMagenta);
    EXPECT_EQ(grid.TextMatrix(2, 1), text);
    EXPECT_EQ(grid.CellForeColor(2, 1), table::kMagenta) << text;
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
  }
  grid.SetColoredText(1, 2, "x", table::kBlue);
  EXPECT_EQ(grid.CellForeColor(1, 2), table::kBlue);
  EXPECT_EQ(grid.CellForeColor(2, 1), table::kMagenta);
  EXPECT_FALSE(grid.CellForeColor(1, 1));
  ExpectInvalidCell([&] { grid.SetColoredText(1, 3, "x", table::kRed); });
}

// Records what a view would be told.
class Recorder : public table::GridObserver {
 public:
  std::string log;
  void RedrawChanged(bool on) override { log += on ? "redraw on;" : "redraw off;"; }
  void GridReset() override { log += "reset;"; }
  void CellChanged(int row, int col) override { log += "cell " + std::to_string(row) + "," + std::to_string(col) + ";"; }
  void VisibleChanged(bool visible) override { log += visible ? "visible;" : "hidden;"; }
  void PlacementChanged() override { log += "placement;"; }
  void TopRowChanged(int row) override { log += "top " + std::to_string(row) + ";"; }
};

TEST(Grid, AdoptedGridIsToldToTheObserverAtOnce) {
  Recorder recorder;
  Grid shown;
  shown.SetObserver(&recorder);

  Grid built;
  built.SetRows(40);
  built.SetCols(5);
  built.SetColoredText(39, 4, "a text longer than a cell holds", table::kBlue);
  built.SetPlacement(100, 200, 9070, 6400);
  built.SetTopRow(39);
  shown.Adopt(std::move(built));

  EXPECT_EQ(recorder.log, "redraw on;placement;top 39;visible;");
  EXPECT_EQ(shown.Rows(), 40);
  EXPECT_EQ(shown.TextMatrix(39, 4), "a text longer than a cell holds");
  EXPECT_EQ(shown.CellForeColor(39, 4), table::kBlue);
  EXPECT_EQ(shown.Width(), 9070);
  EXPECT_EQ(shown.TopRow(), 39);
  // The observer stays with the grid that adopted.
  recorder.log.clear();
  shown.SetTextMatrix(1, 1, "x");
  EXPECT_EQ(recorder.log, "cell 1,1;");
}

}  // namespace
