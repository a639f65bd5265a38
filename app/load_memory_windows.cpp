#include "app/load_memory.h"

namespace app {

// Large pages take a privilege a user's program does not hold: the load's
// memory is the heap's, in the blocks an arena grows by.
LoadMemory::Region LoadMemory::TakeRegion() { return {}; }

void LoadMemory::AskHugePages(void*, std::size_t) {}

void LoadMemory::GiveBack(const Region&) {}

}  // namespace app
