#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "common/failure.h"
#include "history/history_file.h"

namespace history {

namespace {

// The text converted from the charset named to UTF-8, or nothing where it
// does not convert.
std::optional<std::string> ToUtf8(const std::string& text, const char* charset) {
  const iconv_t converter = iconv_open("UTF-8", charset);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string converted(4 * text.size() + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* out = converted.data();
  std::size_t outLeft = converted.size();
  const bool whole = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                     iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
  iconv_close(converter);
  if (!whole) return std::nullopt;
  converted.resize(converted.size() - outLeft);
  return converted;
}

// The system's reason, in UTF-8 as every message is. It is worded in the
// user's locale, the environment's, taken here rather than from the thread:
// the load runs on a thread of its own, maybe before the toolkit has set the
// program's locale, and only a failure needs one. The system words it in
// that locale's charset; where that does not convert, the bytes stay and the
// message shows those that are not UTF-8 as \xNN. Where the environment
// names no locale there is, the reason is the thread's own.
std::string SystemReason(int error) {
  const locale_t user = newlocale(LC_ALL_MASK, "", locale_t{});
  if (!user) return std::system_category().message(error);
  std::string reason = strerror_l(error, user);
  const char* charset = nl_langinfo_l(CODESET, user);
  if (charset && std::strcmp(charset, "UTF-8") != 0) reason = ToUtf8(reason, charset).value_or(reason);
  freelocale(user);
  return reason;
}

}  // namespace

HistoryFile::HistoryFile(const std::string& path) : path_(path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) NotFound(path);
    // A socket does not open (nor does a FIFO opened otherwise): told as
    // what it is, as a FIFO is.
    struct stat info {};
    if (error == ENXIO && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) NotRegular(path);
    CannotOpen(path, SystemReason(error));
  }
  handle_ = fd;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    CannotOpen(path, SystemReason(error));
  }
  regular_ = S_ISREG(info.st_mode);
  statedSize_ = static_cast<std::uint64_t>(std::max<off_t>(info.st_size, 0));
  modifiedSeconds_ = static_cast<std::int64_t>(info.st_mtime);
}

HistoryFile::~HistoryFile() { ::close(static_cast<int>(handle_)); }

std::size_t HistoryFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) CannotOpen(path_, SystemReason(errno));
  }
}

}  // namespace history
