#pragma once

#include <future>
#include <optional>
#include <string>

#include "app/form.h"

namespace app {

// Runs the program on a load already started (StartLoad): builds the window
// while the load runs, then shows the table, or, on the load's failure, the
// message box that names it. Returns the exit status: that of the event loop,
// or 1 after a failure. This is the one place that catches a failure, before
// the event loop starts, so that none ever crosses it.
int RunProgram(std::future<FormData> loading);

// Why the toolkit would find no display to show a window on, before it
// starts (it would abort): none where the environment names a display or a
// toolkit platform of its own.
std::optional<std::string> NoDisplay();

}  // namespace app
