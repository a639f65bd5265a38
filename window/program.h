#pragma once

#include <QString>
#include <functional>
#include <future>

#include "common/start_step.h"
#include "load/form.h"

namespace window {

// Where a failure is told: in the message box, or on standard error where
// the platform shows no window (offscreen, minimal).
enum class FailureOutlet { MessageBox, StandardError };
FailureOutlet FailureOutletOfPlatform();

// `message` as the failure's box shows it: each path in it (a part of a line
// up to a full-width colon that holds a / or \) may break after a separator
// and nowhere else, by a zero-width space after each separator and a word
// joiner between its other characters.
QString BrokenAtSeparators(const QString& message);

// Told each step of the start as it is reached.
using StepTold = std::function<void(common::StartStep)>;

// Runs the program on a load already started (load::StartLoad), once the
// toolkit has started: builds the window while the load runs, then shows
// the table, or, on the load's failure, the message box that names it (its
// title and message as one line on standard error, through that outlet).
// Returns the exit status: that of the event loop, or 1 after a failure.
// This is the one place that catches a failure, before the event loop
// starts, so that none ever crosses it. Each step from the window built on
// is told to `told`.
int RunProgram(std::future<load::FormData> loading, FailureOutlet outlet = FailureOutletOfPlatform(),
               StepTold told = {});

}  // namespace window
