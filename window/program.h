#pragma once

#include <future>

#include "load/form.h"

namespace window {

// Where a failure is told: in the message box, or on standard error where
// the platform shows no window (offscreen, minimal).
enum class FailureOutlet { MessageBox, StandardError };
FailureOutlet FailureOutletOfPlatform();

// Runs the program on a load already started (load::StartLoad), once the
// toolkit has started: builds the window while the load runs, then shows the table, or, on the load's
// failure, the message box that names it (its title and message as one line
// on standard error, through that outlet). Returns the exit status: that of
// the event loop, or 1 after a failure. This is the one place that catches a
// failure, before the event loop starts, so that none ever crosses it. The
// start-up's guard stands down once what it shows has painted.
int RunProgram(std::future<load::FormData> loading, FailureOutlet outlet = FailureOutletOfPlatform());

}  // namespace window
