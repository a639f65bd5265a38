#pragma once

namespace app {

// Whether the program may have a display to show its window on: on X11 or
// Wayland, one is named in the environment (DISPLAY, WAYLAND_DISPLAY) or a
// platform is chosen for the toolkit (QT_QPA_PLATFORM); on Windows there
// always is one.
bool DisplayNamed();

}  // namespace app
