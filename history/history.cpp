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
  // The span first: past the last entry nothing is appended.
  AddSpan(text_.size(), line.size());
  text_.append(line);
}

void HistoryLines::AdoptText(std::string text, std::size_t lines) {
  text_ = std::move(text);
  spans_.clear();
  spans_.reserve(std::min<std::size_t>(lines, kMaxEntries));
}

void HistoryLines::AddSpan(std::size_t offset, std::size_t length) {
  if (Count() >= kMaxEntries) {
    throw Failure(FailureKind::Overflow, "历史记录超过 " + std::to_string(kMaxEntries) + " 条");
  }
  spans_.push_back({offset, length});
}

std::string HistoryPath(std::string_view programDir) {
  std::string path(programDir);
  path += "/HisData.txt";
  return path;
}

namespace {

std::string SystemReason(int error) { return std::system_category().message(error); }

}  // namespace

HistoryLines ParseHistory(std::string bytes) {
  if (std::string_view(bytes).starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
  if (!IsUtf8(bytes)) bytes = Gb18030ToUtf8(bytes);

  HistoryLines lines;
  // A line takes at least two bytes, its character and its end: room for
  // that many entries, of which only those used are ever touched.
  const std::size_t room = bytes.size() / 2 + 1;
  lines.AdoptText(std::move(bytes), room);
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
      lines.AddSpan(first, last - first);
    }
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
