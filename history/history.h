#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "history/line_list.h"

namespace history {

// The history file's name; it lies in the program's folder.
inline constexpr std::string_view kHistoryFileName = "HisData.txt";

// The history file's place: the program's directory text, the platform's
// separator and the file name. Nothing is removed from the directory text.
std::string HistoryPath(std::string_view programDir);

// Turns the history file's bytes into entries. Line ends are CR LF, LF or a
// lone CR. A text that begins with a UTF-16 byte-order mark (either
// order) is read as UTF-16; otherwise a UTF-8 byte-order mark at the start
// is dropped, and bytes that are not valid UTF-8 are read as GB18030. Lines with no characters are skipped;
// the others are kept with their leading and trailing spaces removed.
LineList ParseHistory(std::string bytes);

// The largest history file read: 16 times a history of 32,767 well-formed
// draws, and small enough that even a file of undecodable bytes loads in
// well under a second.
inline constexpr std::size_t kMaxHistoryBytes = std::size_t{16} << 20;

// Reads the file at path, read-only and in one go, and parses it.
// - A missing file is a file-not-found failure. It names the path and tells
//   the user to put the file into its folder.
// - A file that cannot be opened or read, or is no regular file (a folder, a
//   FIFO, a device), is a file-open failure. It names the reason.
// - A file larger than kMaxHistoryBytes is a file-too-large failure.
// - A file that grows past that bound while it is read is judged on its first
//   kMaxHistoryBytes. Where they hold more draws than a history may have, it
//   is the overflow failure of too many draws; otherwise it is too large.
// - Where modifiedSeconds is given, it takes when the file was last changed,
//   from the one open (HistoryFile::ModifiedSeconds).
LineList LoadHistory(const std::string& path, std::int64_t* modifiedSeconds = nullptr);

}  // namespace history
