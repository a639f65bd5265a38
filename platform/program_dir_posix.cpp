/*
 * Cuts the executable's path, read from /proc, at its last slash.
 */
#include <limits.h>
#include <unistd.h>

#include <string_view>

#include "platform/program_dir.h"

namespace platform {

std::optional<std::string> ExecutableDir() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink truncates silently, so a full buffer may hold a cut path.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path || path[0] != '/') return std::nullopt;
  const std::string_view file(path, static_cast<std::size_t>(length));
  const std::size_t slash = file.rfind('/');
  // /app gives /, and /opt/app gives /opt.
  return std::string(file.substr(0, slash == 0 ? 1 : slash));
}

}  // namespace platform
