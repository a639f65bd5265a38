#pragma once

namespace common {

// The steps of the program's start, as the window tells them to whoever
// watches the start (the start-up's guard, wired by main).
enum class StartStep {
  kToolkitStarted,
  kWindowBuilt,
  // The window, or the failure box.
  kShown,
  // What was shown has painted once and the display has taken the paint.
  kPainted,
  // The failure was told on standard error, with nothing shown.
  kToldOnStandardError,
  // The event loop ended, as it may before a paint where the window was
  // closed while kept covered.
  kEventLoopEnded,
};

}  // namespace common
