#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "load/form.h"

namespace words {

// What each cell of a finished table tells: the text it shows, what it says
// on hover and to assistive technology, and the copy of a selection. Plain
// texts in UTF-8, built without the toolkit; the window's model only maps
// them to its roles. Cells are named by the grid's rows and columns: row 0
// is the header row, column 0 the issues.

// The most bytes of a cell's text that the cell shows, and its tooltip.
inline constexpr std::size_t kMaxShownBytes = 256;
inline constexpr std::size_t kMaxToolTipBytes = 1024;

// A text as a cell shows it: at most maxBytes of it, cut at a character
// boundary and followed by "…". A cell is a few characters wide, and laying
// out a text of megabytes would stall the window for as long as it takes.
std::string ShownText(std::string_view text, std::size_t maxBytes = kMaxShownBytes);

// The text cell (row, col) shows.
std::string CellText(const load::FormData& form, int row, int col);

// A column's name where its header alone would not tell it: "红1" to "红6"
// for the reds as drawn, "升序红1" to "升序红6" for the same reds ascending,
// "第 5 号排除" to "第 1 号排除" for the exclusion columns, and the header's
// own text elsewhere ("期号", "蓝").
std::string ColumnName(const table::Grid& grid, int col);

// What the cell says on hover: at a column's header, what the column holds
// (an exclusion column's formula before its record); an exclusion's
// derivation and verdict; at the issue column's title, what the history's
// checks found, then the file shown and when it was last changed; and
// otherwise the cell's text (at most kMaxToolTipBytes),
// which the view shows only where the cell shows less of it, after an issue
// what is wrong with its line, and after the last issue the next draw's
// exclusions with the record of the draws' sets (where the file's order
// makes them not the next draw's, why and what to do).
std::string CellToolTip(const load::FormData& form, int row, int col);

// What assistive technology reads after the cell's text: the same as the
// tooltip for the exclusions, the column headers and the issue column's
// title; for an issue, the issue column's title and what is wrong with its
// line and, at the last one, the next draw's exclusions with the record of
// the draws' sets; empty elsewhere.
std::string CellDescription(const load::FormData& form, int row, int col);

// Whether the grid's cell (row, col) is an exclusion that the next draw
// proved wrong: red and, so as not to rest on colour alone, underlined, in
// the view and in the copy alike.
bool FailedExclusion(const load::FormData& form, int row, int col);

// A block of selected cells, from (top, left) to (bottom, right) inclusive.
struct CellBlock {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The copy of a selection: one line a row over the rows and columns that
// the blocks span, each beginning with the row's issue; a cell within the
// span that no block holds stays empty. A selection of whole columns (every
// block from the first draw to the last) begins with a line of the columns'
// names, ColumnName, starting with the issue column's. Nothing for no block.

// The copy's cells' whole texts as tab-separated lines, as a spreadsheet
// takes them.
std::string CopyText(const load::FormData& form, std::span<const CellBlock> selection);

// The same cells as an HTML table, each in its text colour and marked as
// text, a failed exclusion underlined, so that a spreadsheet or a document
// keeps the red marks and their underline and a spreadsheet the leading
// zeros.
std::string CopyHtml(const load::FormData& form, std::span<const CellBlock> selection);

}  // namespace words
