#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/session_bus.h"

namespace platform {
namespace {

// Whether libdbus finds a session bus without launching one: the address in
// DBUS_SESSION_BUS_ADDRESS (an empty one names none), else the user's bus, a
// socket of the user's own at $XDG_RUNTIME_DIR/bus, the link not followed,
// as libdbus 1.14 looks for it before it falls back to the launch.
bool SessionBusFound() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return false;
  const std::string bus = std::string(runtime) + "/bus";
  struct stat status {};
  return lstat(bus.c_str(), &status) == 0 && status.st_uid == getuid() && S_ISSOCK(status.st_mode);
}

}  // namespace

void PreventSessionBusLaunch() {
  // An address of no transport, the one by which sandboxes say there is no
  // bus: libdbus refuses it at once, quietly and without a system call, and
  // the toolkit's accessibility stays off.
  if (!SessionBusFound()) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace platform
