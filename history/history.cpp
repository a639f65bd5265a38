#include "history/history.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "common/failure.h"
#include "history/text_decoding.h"

namespace history {

using common::Failure;
using common::FailureKind;

int HistoryLines::LastIndex() const {
  if (spans_.empty()) throw Failure(FailureKind::SubscriptOutOfRange, "历史记录没有任何一期");
  return Count();
}

std::string_view HistoryLines::operator[](int i) const {
  if (i < 1 || i > Count()) {
    throw Failure(FailureKind::SubscriptOutOfRange, "历史记录第 " + std::to_string(i) + " 条不存在");
  }
  const Span& s = spans_[static_cast<std::size_t>(i - 1)];
  return std::string_view(text_).substr(s.offset, s.length);
}

void HistoryLines::Add(std::string_view line) {
  if (Count() >= kMaxEntries) {
    throw Failure(FailureKind::Overflow, "历史记录超过 " + std::to_string(kMaxEntries) + " 条");
  }
  spans_.push_back({text_.size(), line.size()});
  text_.append(line);
}

std::string HistoryPath(std::string_view programDir) {
  std::string path(programDir);
  path += "/HisData.txt";
  return path;
}

namespace {

std::string_view TrimSpaces(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

std::string SystemReason(int error) { return std::system_category().message(error); }

}  // namespace

HistoryLines ParseHistory(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string text = DecodeToUtf8(bytes);
  const std::string_view all(text);

  HistoryLines lines;
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = all.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(pos, end - pos);
    // The empty-line test is made on the line as read: a line of spaces
    // stays, as an empty entry.
    if (!line.empty()) lines.Add(TrimSpaces(line));
    pos = end;
    if (pos < all.size()) {
      pos += (all[pos] == '\r' && pos + 1 < all.size() && all[pos + 1] == '\n') ? 2 : 1;
    }
  }
  return lines;
}

HistoryLines LoadHistory(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) throw Failure(FailureKind::FileNotFound, path);
    throw Failure(FailureKind::FileOpen, path + "：" + SystemReason(error));
  }
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      const int error = errno;
      ::close(fd);
      throw Failure(FailureKind::FileOpen, path + "：" + SystemReason(error));
    }
  }
  ::close(fd);
  return ParseHistory(bytes);
}

}  // namespace history
