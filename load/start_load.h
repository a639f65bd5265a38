#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "load/form.h"
#include "platform/program_dir.h"

namespace load {

// The window's load (OnFormLoad for a window of the design size) on a thread
// of its own, from programDir's HisData.txt; its failure comes back by the
// future. The thread takes the user's locale (the environment's, as the
// toolkit sets it for the program) as a locale of its own, for the system's
// reasons in its messages: the global one may be set meanwhile.
std::future<FormData> StartLoad(std::string programDir);

// The same from the folder of the running executable. Where the system
// cannot name that folder, the load fails with file-not-found.
std::future<FormData> StartLoad();

// Lets the loads started so far begin. A started load waits for this, or
// for kToolkitWait at the most: begun while the toolkit starts, on a machine
// of several cores, it slowed the toolkit's start by more than it took
// itself (both take fresh memory from the system at once), and the window
// asks for the table only once it is built, well after the toolkit's start.
// Without the wait the load would run beside the building of the window;
// on one core the two share the core either way.
void ToolkitStarted();
inline constexpr std::chrono::milliseconds kToolkitWait{250};

}  // namespace load
