#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace history {

// The draws of the history file, one trimmed line each, indexed from 1 to N.
// All lines share one buffer, so loading costs no allocation per draw.
class HistoryLines {
 public:
  // The most entries the history holds: N counts in a 16-bit signed integer.
  static constexpr int kMaxEntries = 32767;

  // N; 0 while the list has no entries.
  int Count() const noexcept { return static_cast<int>(spans_.size()); }

  // N. A list without entries has no index range: that is a subscript failure.
  int LastIndex() const;

  // Entry i, 1 <= i <= N; any other index is a subscript failure.
  std::string_view operator[](int i) const;

  // Appends entry N + 1; past kMaxEntries it is an overflow failure.
  void Add(std::string_view line);

  // Takes text whose lines become the entries, so that they need no copy:
  // AddSpan then adds the part of it at offset, of length bytes.
  void AdoptText(std::string text, std::size_t lines);
  void AddSpan(std::size_t offset, std::size_t length);
  std::string_view Text() const noexcept { return text_; }

 private:
  struct Span {
    std::size_t offset;
    std::size_t length;
  };
  std::string text_;
  std::vector<Span> spans_;
};

// The history file's place: the program's directory text, a separator and
// the file name. Nothing is removed from the directory text.
std::string HistoryPath(std::string_view programDir);

// Turns the history file's bytes into entries. Line ends are CR LF, LF or a
// lone CR; a UTF-8 byte-order mark at the start is dropped; bytes that are
// not valid UTF-8 are read as GB18030. Lines with no characters are skipped;
// the others are kept with their leading and trailing spaces removed.
HistoryLines ParseHistory(std::string bytes);

// Reads the file at path, read-only and in one go, and parses it. A missing
// file is a file-not-found failure; one that cannot be opened or read, a
// file-open failure naming the system's reason.
HistoryLines LoadHistory(const std::string& path);

}  // namespace history
