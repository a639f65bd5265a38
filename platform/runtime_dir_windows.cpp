/*
 * Leaves the environment as it is, whatever XDG_RUNTIME_DIR holds.
 */
#include "platform/runtime_dir.h"

namespace platform {

void KeepToolkitFromMakingRuntimeDir() {}

}  // namespace platform
