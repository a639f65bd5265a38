/*
 * Looks for a display by the environment alone; a variable set to empty counts as unset.
 */
#include <cstdlib>

#include "app/display.h"

namespace app {

bool DisplayNamed() {
  for (const char* name : kDisplayVariables) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace app
