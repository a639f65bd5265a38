#pragma once

#include <cstddef>
#include <memory_resource>

namespace app {

// The memory of one load: the history's text and lines, the draw table's
// cells and texts and the exclusion table, taken one after another and given
// back all at once with the form. A large load, one that asks for half a MiB
// or more at once (the text of a history of some 16,000 draws), takes the
// rest of its memory from a region of its own in huge pages, where the
// system has them, so that its few MiB cost a few first touches of fresh
// memory in place of one for every 4 KiB page. What is taken from the
// region is given back all at once with it; every other allocation, of a
// small load, past the region's end, or where the system gives no region, is
// the heap's own, as the default resource's would be. Built with the address
// sanitizer, a load takes no region, so that the sanitizer sees each
// buffer's bounds. Neither copied nor moved: the tables keep a pointer to
// it.
class LoadMemory final : public std::pmr::memory_resource {
 public:
  LoadMemory() = default;
  ~LoadMemory() override;
  LoadMemory(const LoadMemory&) = delete;
  LoadMemory& operator=(const LoadMemory&) = delete;

  // The first allocation that makes a load large.
  static constexpr std::size_t kLargeAllocationBytes = std::size_t{512} << 10;
  // A large load's region: room for the tables of 32,767 well-formed draws
  // twice over, in whole huge pages; past it the heap takes over.
  static constexpr std::size_t kRegionBytes = std::size_t{8} << 20;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  // The heap's allocations are given back to it; the region's go with it.
  void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  // The platform's part: kRegionBytes of address space, nothing committed,
  // aligned to a huge page and advised to be laid in them; none where the
  // system gives no such region. Given back in the destructor.
  struct Region {
    void* mapping = nullptr;
    std::size_t mappingBytes = 0;
    void* start = nullptr;
  };
  static Region TakeRegion();
  static void GiveBack(const Region& region);

  // The next bytes of the region, or none where they do not fit.
  void* TakeFromRegion(std::size_t bytes, std::size_t alignment);
  bool InRegion(const void* memory) const;

  Region region_;
  bool regionAsked_ = false;
  // What of the region is not taken yet.
  char* next_ = nullptr;
  char* end_ = nullptr;
};

}  // namespace app
