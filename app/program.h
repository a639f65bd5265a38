#pragma once

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "app/form.h"

namespace app {

// Where a failure is told: in the message box, or on standard error where
// the platform shows no window (offscreen, minimal).
enum class FailureOutlet { MessageBox, StandardError };
FailureOutlet FailureOutletOfPlatform();

// Runs the program on a load already started (StartLoad), once the toolkit
// has started: lets the load begin (ToolkitStarted), builds the window
// while the load runs, then shows the table, or, on the load's failure, the
// message box that names it (its title and message as one line on standard
// error, through that outlet). Returns the exit status: that of the event
// loop, or 1 after a failure. This is the one place that catches a failure,
// before the event loop starts, so that none ever crosses it. Once the
// window or the box is shown, it ends the start-up's guard (GuardStartUp).
int RunProgram(std::future<FormData> loading, FailureOutlet outlet = FailureOutletOfPlatform());

// Why the toolkit would find no display to show a window on, before it
// starts (it would abort): none where the environment names a display or a
// toolkit platform of its own.
std::optional<std::string> MissingDisplayReason();

// How long the window, or the failure box, may take to show once the load
// has ended.
inline constexpr std::chrono::seconds kShowDeadline{5};

// Guards the start-up, from before the toolkit starts until RunProgram shows
// the window or the failure box, so that it ends in one line on standard
// error and status 1 instead of an abort or a hang: a fatal message of the
// toolkit as it starts (it could open no display), an abort, trap or crash
// (the toolkit ran out of descriptors, threads or memory), or nothing shown
// kShowDeadline after the load ended. The toolkit's other messages are held
// meanwhile and written once the window or the box is shown. Returns the
// future to run the program on, that of the same load.
std::future<FormData> GuardStartUp(std::future<FormData> loading);

}  // namespace app
