#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace history {

// The separator of folders in the platform's own form of a path, as the
// system shows paths and the messages name them.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The history file, open for reading in binary and not inherited by child
// processes, closed with the object. Opening does not wait: a FIFO opens at
// once, writer or not. A missing file ends the load with file-not-found, any
// other failure to open or read it with file-open naming the system's reason.
class HistoryFile {
 public:
  explicit HistoryFile(const std::string& path);
  ~HistoryFile();
  HistoryFile(const HistoryFile&) = delete;
  HistoryFile& operator=(const HistoryFile&) = delete;

  // Whether it is a regular file (and not a folder, a FIFO or a device).
  bool IsRegular() const { return regular_; }
  // The size the system states, 0 where it states none.
  std::uint64_t StatedSize() const { return statedSize_; }
  // When it was last changed, in seconds since 1970-01-01 UTC; 0 where the
  // system tells none.
  std::int64_t ModifiedSeconds() const { return modifiedSeconds_; }
  // Reads up to size bytes into the buffer; 0 at the end.
  std::size_t Read(char* buffer, std::size_t size);

 private:
  std::string path_;
  std::intptr_t handle_;  // the system's descriptor or handle
  bool regular_ = false;
  std::uint64_t statedSize_ = 0;
  std::int64_t modifiedSeconds_ = 0;
};

// Ends the load with the failure of a file missing at path: its path, then
// a line telling the user to put the history file into the path's folder.
[[noreturn]] void NotFound(const std::string& path);

// Ends the load with a failure of the file at path that cannot be opened or
// read, naming the reason.
[[noreturn]] void CannotOpen(const std::string& path, const std::string& reason);

// Ends the load with the failure of a file at path that is not a regular
// file (a folder, a FIFO, a socket or a device).
[[noreturn]] void NotRegular(const std::string& path);

}  // namespace history
