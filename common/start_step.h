#pragma once

namespace common {

// The steps of the program's start, as the window tells them to whoever
// watches the start (the start-up's guard, wired by main).
enum class StartStep {
  kToolkitStarted,
  kWindowBuilt,
  // The table's face or the box's text has no glyphs to draw the
  // window's title with: no face with them could be loaded.
  kTextNotDrawn,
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
