/*
 * Hands out a large load's memory by moving next_ through one region towards end_, and falls back
 * to the heap when the region has no room. Freeing a region block does nothing; the destructor
 * gives the region back whole.
 */
#include "app/load_memory.h"

#include <functional>
#include <memory>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BLUEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BLUEX_ADDRESS_SANITIZER 1
#endif
#endif

namespace app {

namespace {

// The heap's memory as the default allocator takes it: the aligned
// allocation only for an alignment beyond the default one, which costs more.
void* FromHeap(std::size_t bytes, std::size_t alignment) {
  if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(bytes);
  return ::operator new(bytes, std::align_val_t(alignment));
}

// The test must match FromHeap's, as aligned memory needs the aligned delete.
void ToHeap(void* memory, std::size_t alignment) {
  if (alignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator delete(memory);
  ::operator delete(memory, std::align_val_t(alignment));
}

}  // namespace

LoadMemory::~LoadMemory() { GiveBack(region_); }

void* LoadMemory::do_allocate(std::size_t bytes, std::size_t alignment) {
#if !defined(BLUEX_ADDRESS_SANITIZER)
  if (!regionAsked_ && bytes >= kLargeAllocationBytes) {
    // Set before asking, so a system that gives no region is asked only once.
    regionAsked_ = true;
    region_ = TakeRegion();
    next_ = static_cast<char*>(region_.start);
    end_ = next_ ? next_ + kRegionBytes : nullptr;
  }
#endif
  if (void* const taken = TakeFromRegion(bytes, alignment)) return taken;
  return FromHeap(bytes, alignment);
}

void LoadMemory::do_deallocate(void* memory, std::size_t, std::size_t alignment) {
  if (!InRegion(memory)) ToHeap(memory, alignment);
}

void* LoadMemory::TakeFromRegion(std::size_t bytes, std::size_t alignment) {
  void* at = next_;
  std::size_t space = static_cast<std::size_t>(end_ - next_);
  // std::align moves at up to the alignment, or fails if the rest is too small: from offset 10, 24
  // bytes aligned to 8 start at 16 and leave next_ at 40.
  if (!next_ || !std::align(alignment, bytes, at, space)) return nullptr;
  next_ = static_cast<char*>(at) + bytes;
  return at;
}

bool LoadMemory::InRegion(const void* memory) const {
  // std::less orders unrelated pointers, which a plain < does not promise.
  const std::less<const void*> before;
  return region_.start && !before(memory, region_.start) && before(memory, end_);
}

}  // namespace app
