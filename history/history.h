#pragma once

#include <string>
#include <string_view>

#include "history/line_list.h"

namespace history {

// The history file's place: the program's directory text, a separator and
// the file name. Nothing is removed from the directory text.
std::string HistoryPath(std::string_view programDir);

// Turns the history file's bytes into entries. Line ends are CR LF, LF or a
// lone CR; a UTF-8 byte-order mark at the start is dropped; bytes that are
// not valid UTF-8 are read as GB18030. Lines with no characters are skipped;
// the others are kept with their leading and trailing spaces removed.
LineList ParseHistory(std::string bytes);

// Reads the file at path, read-only and in one go, and parses it. A missing
// file is a file-not-found failure; one that cannot be opened or read, a
// file-open failure naming the system's reason.
LineList LoadHistory(const std::string& path);

}  // namespace history
