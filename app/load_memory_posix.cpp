#include <sys/mman.h>

#include <cstdint>

#include "app/load_memory.h"

namespace app {

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

}  // namespace

// Address space only: a page is the system's once it is first touched. The
// mapping has a huge page's room to spare, for the region's start to lie on
// a huge page's.
LoadMemory::Region LoadMemory::TakeRegion() {
  const std::size_t mappingBytes = kRegionBytes + kHugePageBytes;
  void* const mapping =
      mmap(nullptr, mappingBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (mapping == MAP_FAILED) return {};
  const std::uintptr_t start =
      (reinterpret_cast<std::uintptr_t>(mapping) + kHugePageBytes - 1) & ~std::uintptr_t{kHugePageBytes - 1};
  // Advice only: without huge pages the region is ordinary pages.
  madvise(reinterpret_cast<void*>(start), kRegionBytes, MADV_HUGEPAGE);
  return {mapping, mappingBytes, reinterpret_cast<void*>(start)};
}

void LoadMemory::GiveBack(const Region& region) {
  if (region.mapping) munmap(region.mapping, region.mappingBytes);
}

}  // namespace app
