/*
 * Does nothing, so that callers need no platform check of their own.
 */
#include "platform/session_bus.h"

namespace platform {

void PreventSessionBusLaunch() {}

}  // namespace platform
