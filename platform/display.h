#pragma once

#include <array>

namespace platform {

// The environment's names for the display and the toolkit's platform, as a
// display is looked for and as a failed one is told.
inline constexpr std::array<const char*, 3> kDisplayVariables{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};

// Whether the program may have a display to show its window on: on X11 or
// Wayland, one is named in the environment (DISPLAY, WAYLAND_DISPLAY) or a
// platform is chosen for the toolkit (QT_QPA_PLATFORM); on Windows there
// always is one.
bool DisplayNamed();

}  // namespace platform
