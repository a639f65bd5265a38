#include "table/draw_table.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// The line's fields split at every single space: two spaces in a row give an
// empty field between them. An empty line has no field at all.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  if (line.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = line.find(' ', start);
    if (space == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, space - start));
    start = space + 1;
  }
}

// Index t (1 to 33) holds the text a red t is looked for by: "01" to "33".
const std::array<std::string, 34>& Candidates() {
  static const std::array<std::string, 34> texts = [] {
    std::array<std::string, 34> all;
    for (int t = 1; t <= 33; ++t) all[t] = (t < 10 ? "0" : "") + std::to_string(t);
    return all;
  }();
  return texts;
}

void EraseAll(std::string& text, std::string_view part) {
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

void WriteColored(Grid& grid, int row, int col, std::string_view text, Rgb color) {
  grid.SetTextMatrix(row, col, text);
  grid.SetCol(col);
  grid.SetCellForeColor(color);
}

void FillRow(Grid& grid, int h, std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.empty()) {
    throw common::Failure(common::FailureKind::SubscriptOutOfRange,
                          "第 " + std::to_string(h) + " 条历史记录是空行，没有期号");
  }
  const int u = static_cast<int>(fields.size()) - 1;
  grid.SetTextMatrix(h, kIssueCol, fields[0]);
  grid.SetRow(h);

  std::string redList;
  for (int j = 1; j <= u - 1; ++j) {
    WriteColored(grid, h, j, fields[static_cast<std::size_t>(j)], kRed);
    redList += fields[static_cast<std::size_t>(j)];
    redList += ',';
  }

  // Ascending order by plain substring search of each two-digit candidate in
  // the comma-separated list: a field that is not a two-digit 01 to 33 is
  // placed through a two-digit part of it or not at all, as the file's
  // format requires two digits. Every occurrence of a found candidate is
  // removed, so a repeated red is placed once.
  for (int l = 1; l <= u - 1; ++l) {
    for (int t = 1; t <= 33; ++t) {
      const std::string& candidate = Candidates()[static_cast<std::size_t>(t)];
      if (redList.find(candidate) == std::string::npos) continue;
      WriteColored(grid, h, l + 6, candidate, kMagenta);
      EraseAll(redList, candidate);
      break;
    }
  }

  WriteColored(grid, h, grid.Cols() - 1, fields[static_cast<std::size_t>(u)], kBlue);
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

  for (int h = 1; h <= n; ++h) FillRow(grid, h, lines[h]);

  FinishTable(grid, 500);
}

}  // namespace table
