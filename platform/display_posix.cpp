/*
 * Finds a display named once one listed variable is set and not empty.
 */
#include <cstdlib>

#include "platform/display.h"

namespace platform {

bool DisplayNamed() {
  for (const char* name : kDisplayVariables) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace platform
