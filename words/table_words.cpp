#include "words/table_words.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "exclusion/formulas.h"
#include "exclusion/record.h"
#include "table/columns.h"
#include "words/sentences.h"
#include "texts/strings.h"

namespace words {

using texts::Beginning;
using texts::Fill;
using texts::kStrings;
using texts::Strings;
using texts::TypingText;

namespace {

// What a column holds, told at its header; empty for the issue column.
std::string ColumnExplanation(const load::FormData& form, int col) {
  const table::Grid& grid = form.MainGrid;
  const std::string name = ColumnName(grid, col);
  if (const int slot = table::SlotShownIn(grid.Cols(), col); slot != 0) {
    const auto& columns = form.Records().bySlot;
    const auto at = static_cast<std::size_t>(slot - 1);
    std::string text = Fill(kStrings.formulaOfColumn, {name, FormulaText(slot)}) + "\n" +
                       RecordText(columns[at], exclusion::HolmPValuesOfColumns(columns)[at]);
    if (form.Checks.LastRowStale()) text += kStrings.recordsOutOfOrder;
    return text;
  }
  const int place = table::RedPlaceOfCol(col);
  if (place != 0 && col < table::kFirstOrderedRedCol) return Fill(kStrings.drawnRedHolds, {name, std::to_string(place)});
  if (place == 1) return Fill(kStrings.smallestRedHolds, {name});
  if (place == 6) return Fill(kStrings.largestRedHolds, {name});
  if (place != 0) return Fill(kStrings.orderedRedHolds, {name, std::to_string(place)});
  if (col == table::kBlueCol) return Fill(kStrings.blueHolds, {name});
  return {};
}

// What a column header or an exclusion tells beyond its text; empty
// elsewhere.
std::string Explanation(const load::FormData& form, int row, int col) {
  if (row == 0) return ColumnExplanation(form, col);
  const table::Grid& grid = form.MainGrid;
  const int slot = table::SlotShownIn(grid.Cols(), col);
  if (slot == 0) return {};
  const int draws = form.HistoryLines.Count();
  const std::string_view nextBlue = row < draws ? grid.TextMatrix(row + 1, table::kBlueCol) : std::string_view();
  // The row's arithmetic once more, as the load did it: on the cells it
  // succeeded on, so it cannot fail.
  std::string text = DescribeSlot(exclusion::ArithmeticOfRow(grid, row), slot) + "\n" +
                     VerdictText(exclusion::VerdictOf(form.ExclusionTable, row, slot), nextBlue);
  if (row == draws && form.Checks.LastRowStale()) text += "\n" + LastRowWarning(form.Checks, form.HistoryLines);
  return text;
}

// What a draw's issue tells beyond its text: what is wrong with its line,
// and at the last draw the next draw's exclusions (where the file's order
// makes them not the next draw's, why and what to do) and how such sets have
// fared; nothing elsewhere.
std::vector<std::string> IssueNotes(const load::FormData& form, int row, int col) {
  std::vector<std::string> notes;
  if (col != table::kIssueCol || row == 0) return notes;
  if (const checks::LineFlag* flag = form.Checks.FlagOf(row)) {
    notes.push_back(FlagText(*flag, form.HistoryLines));
  }
  if (row == form.ExclusionTable.Draws()) {
    notes.push_back(PendingText(form.ExclusionTable));
    if (form.Checks.LastRowStale()) notes.back() += "\n" + LastRowWarning(form.Checks, form.HistoryLines);
    if (std::string record = SetRecordText(form.Records().set); !record.empty()) {
      notes.back() += "\n" + record;
    }
  }
  return notes;
}

// Walks the copy of a selection, row by row and cell by cell, the line of
// names first where there is one: `copy.Row()` begins a line, `copy.Cell`
// takes each cell's text, colour and whether it is underlined (or, in the
// line of names, table::Color::Default, no underline and `header` true).
template <typename Copy>
void WalkCopy(const load::FormData& form, std::span<const CellBlock> selection, Copy& copy) {
  if (selection.empty()) return;
  const table::Grid& grid = form.MainGrid;
  CellBlock span = selection.front();
  for (const CellBlock& block : selection) {
    span.top = std::min(span.top, block.top);
    span.left = std::min(span.left, block.left);
    span.bottom = std::max(span.bottom, block.bottom);
    span.right = std::max(span.right, block.right);
  }
  const auto selected = [&](int row, int col) {
    return std::any_of(selection.begin(), selection.end(), [&](const CellBlock& block) {
      return row >= block.top && row <= block.bottom && col >= block.left && col <= block.right;
    });
  };
  // Each line begins with the issue, once even where the issue column is
  // itself selected.
  const int firstCol = std::max(span.left, table::kIssueCol + 1);
  const bool wholeColumns = std::all_of(selection.begin(), selection.end(), [&](const CellBlock& block) {
    return block.top <= 1 && block.bottom >= grid.Rows() - 1;
  });
  if (wholeColumns) {
    copy.Row();
    copy.Cell(ColumnName(grid, table::kIssueCol), table::Color::Default, false, true);
    for (int col = firstCol; col <= span.right; ++col) {
      copy.Cell(selected(1, col) ? ColumnName(grid, col) : std::string(), table::Color::Default, false, true);
    }
  }
  for (int row = span.top; row <= span.bottom; ++row) {
    copy.Row();
    copy.Cell(grid.TextMatrix(row, table::kIssueCol), grid.CellForeColor(row, table::kIssueCol), false, false);
    for (int col = firstCol; col <= span.right; ++col) {
      const bool held = selected(row, col);
      copy.Cell(held ? grid.TextMatrix(row, col) : std::string_view(),
                held ? grid.CellForeColor(row, col) : table::Color::Default, held && FailedExclusion(form, row, col),
                false);
    }
  }
}

// A text as HTML takes it.
void AppendEscaped(std::string& html, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      default: html += c;
    }
  }
}

// A colour as HTML writes it, "#rrggbb".
std::string HexOf(table::Rgb rgb) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return hex;
}

// The corner cell, the issue column's title, which tells the whole file.
bool Corner(int row, int col) { return row == 0 && col == table::kIssueCol; }

}  // namespace

std::string ColumnName(const table::Grid& grid, int col) {
  if (const int slot = table::SlotShownIn(grid.Cols(), col); slot != 0) {
    return Fill(kStrings.exclusionColumn, {std::to_string(slot)});
  }
  if (table::RedPlaceOfCol(col) != 0) return RedCellName(col);
  return std::string(grid.TextMatrix(0, col));
}

std::string ShownText(std::string_view text, std::size_t maxBytes) { return Beginning(text, maxBytes); }

std::string CellText(const load::FormData& form, int row, int col) { return ShownText(form.MainGrid.TextMatrix(row, col)); }

std::string CellToolTip(const load::FormData& form, int row, int col) {
  if (std::string explanation = Explanation(form, row, col); !explanation.empty()) return explanation;
  if (Corner(row, col)) {
    return SummaryText(form.Checks, form.HistoryLines) + FileShownText(form.SourcePath, form.SourceModified);
  }
  std::string text = ShownText(form.MainGrid.TextMatrix(row, col), kMaxToolTipBytes);
  for (const std::string& note : IssueNotes(form, row, col)) text += "\n" + note;
  return text;
}

std::string CellDescription(const load::FormData& form, int row, int col) {
  if (std::string explanation = Explanation(form, row, col); !explanation.empty()) return explanation;
  if (Corner(row, col)) return SummaryText(form.Checks, form.HistoryLines);
  if (col != table::kIssueCol) return {};
  std::string text = ShownText(form.MainGrid.TextMatrix(0, table::kIssueCol));
  for (const std::string& note : IssueNotes(form, row, col)) text += std::string(kStrings.listSeparator) + note;
  return text;
}

bool FailedExclusion(const load::FormData& form, int row, int col) {
  const int slot = table::SlotShownIn(form.MainGrid.Cols(), col);
  const exclusion::SlotTable& exclusions = form.ExclusionTable;
  return slot != 0 && row >= 1 && row <= exclusions.Draws() && exclusions.Failed(row, slot);
}

std::string CopyText(const load::FormData& form, std::span<const CellBlock> selection) {
  struct TabSeparated {
    std::string text;
    bool lineStart = true;
    void Row() {
      if (!text.empty()) text += '\n';
      lineStart = true;
    }
    void Cell(std::string_view cell, table::Color, bool, bool) {
      if (!lineStart) text += '\t';
      lineStart = false;
      text += cell;
    }
  } copy;
  WalkCopy(form, selection, copy);
  return std::move(copy.text);
}

std::string CopyHtml(const load::FormData& form, std::span<const CellBlock> selection) {
  // Each spreadsheet reads its own marks of a cell: Excel a CSS colour and
  // underline and a number format given by mso-number-format (here through
  // the class "text"), LibreOffice Calc a <font> colour, a <u> underline
  // and a number format given by sdnum ("language;format's language;format":
  // 2052 is Chinese (PRC), 0 the system's language). Either ignores the other's, so each cell
  // carries both. A text format keeps an "01" from becoming the number 1.
  struct HtmlTable {
    std::string html =
        "<html><head><meta charset=\"utf-8\"><style>.text{mso-number-format:\"\\@\"}</style></head>"
        "<body><table>";
    bool inRow = false;
    void Row() {
      if (inRow) html += "</tr>";
      html += "<tr>";
      inRow = true;
    }
    void Cell(std::string_view cell, table::Color color, bool underlined, bool header) {
      html += header ? "<th" : "<td";
      if (!header && !cell.empty()) html += " class=\"text\" sdnum=\"2052;0;@\"";
      const bool coloured = color != table::Color::Default;
      const std::string rgb = coloured ? HexOf(table::RgbOf(color)) : std::string();
      if (coloured || underlined) {
        html += " style=\"";
        if (coloured) html += "color:" + rgb + (underlined ? ";" : "");
        if (underlined) html += "text-decoration:underline";
        html += '"';
      }
      html += '>';
      if (coloured) html += "<font color=\"" + rgb + "\">";
      if (underlined) html += "<u>";
      AppendEscaped(html, cell);
      if (underlined) html += "</u>";
      if (coloured) html += "</font>";
      html += header ? "</th>" : "</td>";
    }
  } copy;
  if (selection.empty()) return {};
  WalkCopy(form, selection, copy);
  if (copy.inRow) copy.html += "</tr>";
  copy.html += "</table></body></html>";
  return std::move(copy.html);
}

}  // namespace words
