/*
 * Answers yes unconditionally: kDisplayVariables is not consulted on this platform.
 */
#include "platform/display.h"

namespace platform {

bool DisplayNamed() { return true; }

}  // namespace platform
