#pragma once

#include <cstddef>
#include <memory_resource>
#include <optional>

namespace app {

// The memory of one load: the history's text and lines, the draw table's
// cells and texts and the exclusion table, taken one after another from one
// region and given back all at once with the form. A large load, one that
// asks for half a MiB or more at once (the text of a history of some 16,000
// draws), takes the rest of its memory in huge pages where the system has
// them, so that its few MiB cost a few first touches of fresh memory in
// place of one for every 4 KiB page; a smaller one never touches a huge
// page. Past the region's end, and where the system gives no region, the
// memory is the program's heap. Built with the address sanitizer, every
// allocation is the heap's own, so that the sanitizer sees each buffer's
// bounds. Neither copied nor moved: the tables keep a pointer to it.
class LoadMemory final : public std::pmr::memory_resource {
 public:
  LoadMemory();
  ~LoadMemory() override;
  LoadMemory(const LoadMemory&) = delete;
  LoadMemory& operator=(const LoadMemory&) = delete;

  // Address space for the tables of the largest history, which a load
  // touches only as far as it needs.
  static constexpr std::size_t kRegionBytes = std::size_t{80} << 20;
  // The size of a huge page, and the first allocation that makes a load
  // large.
  static constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
  static constexpr std::size_t kLargeAllocationBytes = std::size_t{512} << 10;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override;
  // In the region every allocation is given back with the form, none alone.
  void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override;
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

  // The platform's part: the region, address space only, or none; huge
  // pages asked for a part of it, where the system has them; the region
  // given back.
  struct Region {
    void* start = nullptr;
    std::size_t bytes = 0;
  };
  static Region TakeRegion();
  static void AskHugePages(void* start, std::size_t bytes);
  static void GiveBack(const Region& region);

  Region region_;
  // The region up to its first huge page's start, then the rest, once the
  // load is large; none in a sanitized build.
  std::optional<std::pmr::monotonic_buffer_resource> smallPages_, hugePages_;
};

}  // namespace app
