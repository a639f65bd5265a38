#include "app/display.h"

namespace app {

bool DisplayNamed() { return true; }

}  // namespace app
