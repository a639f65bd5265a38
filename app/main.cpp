#include <QApplication>
#include <cstdio>

#include "load/start_load.h"
#include "platform/resources.h"
#include "platform/session_bus.h"
#include "startup/start_up_guard.h"
#include "window/program.h"

int main(int argc, char* argv[]) {
  // These set the environment, so they come before the load's thread starts.
  platform::PreventSessionBusLaunch();
  startup::FitDisplayToLimits();
  if (const std::optional<std::string> reason = startup::MissingDisplayReason()) {
    std::fprintf(stderr, "%s\n", reason->c_str());
    return 1;
  }
  // The history's load is started first, to run while the toolkit starts and
  // the window is built; the guard stands before the toolkit starts, which
  // may abort or hang where the display or the system's resources fail it.
  platform::FitAllocatorToAddressSpace();
  std::future<load::FormData> loading = startup::GuardStartUp(load::StartLoad());
  QApplication application(argc, argv);
  return window::RunProgram(std::move(loading));
}
