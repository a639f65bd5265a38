#include <QApplication>
#include <cstdio>

#include "load/start_load.h"
#include "platform/resources.h"
#include "platform/runtime_dir.h"
#include "platform/session_bus.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_error_text.h"
#include "startup/start_up_guard.h"
#include "window/program.h"

int main(int argc, char* argv[]) {
  platform::OpenMissingStandardDescriptors();
  // These set the environment, so they come before any thread starts.
  platform::PreventSessionBusLaunch();
  platform::KeepToolkitFromMakingRuntimeDir();
  startup::FitDisplayToLimits();
  if (const std::optional<std::string> reason = startup::MissingDisplayReason()) {
    std::fputs(platform::InLocaleCharset(*reason + "\n").c_str(), stderr);
    return 1;
  }
  platform::FitAllocatorToAddressSpace();
  // The guard stands before the toolkit starts, which may abort or hang
  // where the display or the system's resources fail it. The history's load
  // runs while the toolkit starts and the window is built.
  startup::StartUpGuard guard;
  std::future<load::FormData> loading = load::StartLoad();
  QApplication application(argc, argv);
  guard.Reached(common::StartStep::kToolkitStarted);
  startup::FitPaintThreadsToLimits();
  return window::RunProgram(std::move(loading), window::FailureOutletOfPlatform(),
                            [&guard](common::StartStep step) { guard.Reached(step); });
}
