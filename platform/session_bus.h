#pragma once

namespace platform {

// Keeps the toolkit's accessibility from launching a D-Bus session bus where
// it finds none. On X11, libdbus would run dbus-launch, whose bus outlives
// the program, which writes beneath the home, and which waits for seconds
// where the home cannot be written; a screen reader needs a running session
// bus anyway. A session bus that the environment names, or the user's bus,
// is used as before. Sets the environment, so it runs before the toolkit or
// any thread starts. Windows has no such launch.
void PreventSessionBusLaunch();

}  // namespace platform
