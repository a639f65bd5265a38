#pragma once

#include <string>
#include <string_view>

// What the program tells about the history file itself: how a line was
// typed wrong, and each failure of the load in the user's terms, naming the
// file, the line as an editor counts it, what is wrong and what to do. Plain
// C++ below the load, which words its failures with them.
namespace texts {

// What a line's typing shows, each sentence on a line of its own: the
// separators used in place of single spaces, or that it is no draw at all,
// and the line as it should be typed where a draw can be recognised in it;
// empty for a line with none of these.
std::string TypingText(std::string_view line);

// The details of the load's failures, after their kind: `file` is the
// history's path, `line` the file's line from 1.

// A history of more draws than it may hold, `most`.
std::string TooManyDrawsDetail(std::string_view file, int most);
// What to do about a file that cannot be opened, or is too large: a line
// of its own, after the failure's detail.
std::string CannotOpenRemedy();
std::string TooLargeRemedy();

// A history without a single draw.
std::string EmptyHistoryDetail(std::string_view file);
// A line of spaces only, which has no issue.
std::string SpacesLineDetail(std::string_view file, int line);
// A line of more fields than the table has columns for.
std::string TooManyFieldsDetail(std::string_view file, int line, std::string_view text);
// A line whose numbers overflow an exclusion's arithmetic: the red that is
// to blame (1 to 6, as drawn) and its text, and the arithmetic's own detail.
std::string OverflowDetail(std::string_view file, int line, int red, std::string_view field, std::string_view cause);

}  // namespace texts
