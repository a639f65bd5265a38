#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "common/failure.h"
#include "history/history_file.h"

namespace history {

namespace {

std::string SystemReason(int error) { return std::system_category().message(error); }

}  // namespace

HistoryFile::HistoryFile(const std::string& path) : path_(path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) NotFound(path);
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
