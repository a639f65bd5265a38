#include "app/load_memory.h"

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define BLUEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLUEX_ADDRESS_SANITIZER 1
#endif
#endif

namespace app {

namespace {

// The heap's first block, for an arena without a region.
constexpr std::size_t kFirstHeapBlockBytes = std::size_t{64} << 10;

// The first huge page's start in the region: past a whole huge page's worth
// of ordinary pages, so that a load that is not large has room before it.
char* HugePagesStart(void* regionStart) {
  const auto start = reinterpret_cast<std::uintptr_t>(regionStart);
  const std::uintptr_t mask = LoadMemory::kHugePageBytes - 1;
  return reinterpret_cast<char*>((start + LoadMemory::kHugePageBytes + mask) & ~mask);
}

}  // namespace

LoadMemory::LoadMemory() {
#if !defined(BLUEX_ADDRESS_SANITIZER)
  region_ = TakeRegion();
  if (region_.start) {
    const auto smallBytes = static_cast<std::size_t>(HugePagesStart(region_.start) - static_cast<char*>(region_.start));
    smallPages_.emplace(region_.start, smallBytes, std::pmr::new_delete_resource());
  } else {
    smallPages_.emplace(kFirstHeapBlockBytes, std::pmr::new_delete_resource());
  }
#endif
}

LoadMemory::~LoadMemory() {
  hugePages_.reset();
  smallPages_.reset();
  GiveBack(region_);
}

void* LoadMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
  if (!smallPages_) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  if (!hugePages_ && region_.start && bytes >= kLargeAllocationBytes) {
    char* const start = HugePagesStart(region_.start);
    const auto hugeBytes = static_cast<std::size_t>(static_cast<char*>(region_.start) + region_.bytes - start);
    AskHugePages(start, hugeBytes);
    hugePages_.emplace(start, hugeBytes, std::pmr::new_delete_resource());
  }
  return hugePages_ ? hugePages_->allocate(bytes, alignment) : smallPages_->allocate(bytes, alignment);
}

void LoadMemory::do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) {
  if (!smallPages_) std::pmr::new_delete_resource()->deallocate(memory, bytes, alignment);
}

}  // namespace app
