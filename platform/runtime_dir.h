#pragma once

namespace platform {

// Keeps the toolkit from making a runtime folder. As it starts, the toolkit
// looks for a file in the user's runtime folder (XDG_RUNTIME_DIR) and makes
// the folder where it does not exist, or makes one of its own beneath the
// folder for temporary files where XDG_RUNTIME_DIR is unset or is no folder
// of the user's own with mode 0700. Where that is so, XDG_RUNTIME_DIR is set,
// in the program's own environment only, to the first such folder that
// exists already: the system's runtime folder for the user, the toolkit's
// own from an earlier start, the home; where there is none, the toolkit
// still makes its own. A session bus found in the folder first named is
// named by its address instead. Sets the environment, so it runs before the
// toolkit or any thread starts, after PreventSessionBusLaunch. Windows has
// no such folder.
void KeepToolkitFromMakingRuntimeDir();

}  // namespace platform
