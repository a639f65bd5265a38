#pragma once

#include <future>
#include <optional>
#include <string>

#include "load/form.h"
#include "platform/program_dir.h"

namespace load {

// The window's load (OnFormLoad for a window of the design size) on a thread
// of its own, from programDir's HisData.txt; its failure comes back by the
// future. Started before the toolkit, it runs beside the toolkit's start and
// the building of the window, where there are cores to run them side by
// side.
std::future<FormData> StartLoad(std::string programDir);

// The same from the folder of the running executable. Where the system
// cannot name that folder, the load fails with file-not-found.
std::future<FormData> StartLoad();

}  // namespace load
