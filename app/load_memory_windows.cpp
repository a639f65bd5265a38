#include "app/load_memory.h"

namespace app {

// Large pages take a privilege a user's program does not hold: a large
// load's memory is the heap's too.
LoadMemory::Region LoadMemory::TakeRegion() { return {}; }

void LoadMemory::GiveBack(const Region&) {}

}  // namespace app
