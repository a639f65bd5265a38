#include <sys/mman.h>

#include "app/load_memory.h"

namespace app {

// Address space only, nothing committed: a page is the system's once it is
// first touched.
LoadMemory::Region LoadMemory::TakeRegion() {
  void* const start =
      mmap(nullptr, kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (start == MAP_FAILED) return {};
  return {start, kRegionBytes};
}

// Advice only: without huge pages the memory is ordinary pages.
void LoadMemory::AskHugePages(void* start, std::size_t bytes) { madvise(start, bytes, MADV_HUGEPAGE); }

void LoadMemory::GiveBack(const Region& region) {
  if (region.start) munmap(region.start, region.bytes);
}

}  // namespace app
