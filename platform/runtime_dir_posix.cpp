#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/runtime_dir.h"

namespace platform {

namespace {

// What the toolkit takes for a runtime folder: an absolute path to a folder,
// not a link, of the user's own, mode 0700.
bool IsRuntimeDir(const std::string& path) {
  struct stat status {};
  return !path.empty() && path.front() == '/' && lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid() && (status.st_mode & 07777) == 0700;
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The toolkit's own runtime folder: runtime-USER beneath the folder for
// temporary files.
std::string ToolkitRuntimeDir() {
  const passwd* user = getpwuid(geteuid());
  if (!user) return "";
  const std::string temporary = Variable("TMPDIR");
  return (temporary.empty() ? std::string("/tmp") : temporary) + "/runtime-" + user->pw_name;
}

// A D-Bus address for a socket's path: each byte but the few it allows
// written as %XX.
std::string SocketAddress(const std::string& path) {
  std::string address = "unix:path=";
  for (const unsigned char byte : path) {
    const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       byte == '-' || byte == '_' || byte == '/' || byte == '.' || byte == '\\' || byte == '*';
    if (plain) {
      address += static_cast<char>(byte);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      address += escaped;
    }
  }
  return address;
}

}  // namespace

void KeepToolkitFromMakingRuntimeDir() {
  const std::string named = Variable("XDG_RUNTIME_DIR");
  if (IsRuntimeDir(named)) return;
  for (const std::string& dir : {"/run/user/" + std::to_string(geteuid()), ToolkitRuntimeDir(), Variable("HOME")}) {
    if (!IsRuntimeDir(dir)) continue;
    // The user's bus, which libdbus looks for in the runtime folder.
    if (!named.empty() && Variable("DBUS_SESSION_BUS_ADDRESS").empty())
      setenv("DBUS_SESSION_BUS_ADDRESS", SocketAddress(named + "/bus").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    return;
  }
}

}  // namespace platform
