#include "history/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "common/failure.h"
#include "history/text_decoding.h"

namespace history {

using common::Failure;
using common::FailureKind;

std::string HistoryPath(std::string_view programDir) {
  std::string path(programDir);
  path += "/HisData.txt";
  return path;
}

namespace {

std::string SystemReason(int error) { return std::system_category().message(error); }

}  // namespace

LineList ParseHistory(std::string bytes) {
  if (std::string_view(bytes).starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  if (!IsUtf8(bytes)) bytes = Gb18030ToUtf8(bytes);

  LineList lines;
  lines.AdoptText(std::move(bytes));
  const std::string_view all = lines.Text();
  // The next LF and the next CR at or after pos, each found by memchr and
  // searched again only once pos has passed it, so that every byte is
  // scanned at most once for each.
  const auto next = [&](std::size_t from, char c) {
    const void* at = std::memchr(all.data() + from, c, all.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - all.data()) : all.size();
  };
  std::size_t pos = 0;
  std::size_t nextLf = next(0, '\n'), nextCr = next(0, '\r');
  while (pos < all.size()) {
    if (nextLf < pos) nextLf = next(pos, '\n');
    if (nextCr < pos) nextCr = next(pos, '\r');
    const std::size_t end = std::min(nextLf, nextCr);
    // The empty-line test is made on the line as read: a line of spaces
    // stays, as an empty entry.
    if (end > pos) {
      std::size_t first = pos, last = end;
      while (first < last && all[first] == ' ') ++first;
      while (last > first && all[last - 1] == ' ') --last;
      lines.AddPart(first, last - first);
    }
    pos = end;
    if (pos < all.size()) {
      pos += (all[pos] == '\r' && pos + 1 < all.size() && all[pos + 1] == '\n') ? 2 : 1;
    }
  }
  return lines;
}

LineList LoadHistory(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) throw Failure(FailureKind::FileNotFound, path);
    throw Failure(FailureKind::FileOpen, path + "：" + SystemReason(error));
  }
  // Read in one go into one buffer, its size taken from the file; it grows
  // only for a file that grew meanwhile or whose size is not known.
  std::string bytes;
  struct stat info {};
  std::size_t capacity = 65536;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    capacity = static_cast<std::size_t>(info.st_size) + 1;
  }
  std::size_t size = 0;
  bytes.resize(capacity);
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n > 0) {
      size += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      const int error = errno;
      ::close(fd);
      throw Failure(FailureKind::FileOpen, path + "：" + SystemReason(error));
    }
  }
  ::close(fd);
  bytes.resize(size);
  return ParseHistory(std::move(bytes));
}

}  // namespace history
