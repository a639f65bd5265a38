#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

// The process's limits of file descriptors and address space, as `ulimit -n`
// and `ulimit -v` set them, and how much of each is left. Where the system
// sets no such limit (Windows), every answer is "no limit".

// The most descriptors the process may hold open; none where unlimited.
std::optional<std::uint64_t> DescriptorLimit();

// The most bytes of address space the process may map; none where unlimited.
std::optional<std::uint64_t> AddressSpaceLimit();

// How many more descriptors the process may open now; none where unlimited.
std::optional<std::uint64_t> DescriptorsLeft();

// How many more bytes of address space the process may map now; none where
// unlimited.
std::optional<std::uint64_t> AddressSpaceLeft();

// The processor time the process's threads but the calling one have used
// so far: it moves while any of them works, or waits for the processor or
// the disk, however slowly.
std::chrono::nanoseconds OtherThreadsProcessorTime();

// The address space a new thread's stack takes, where nothing else is said.
std::uint64_t ThreadStackBytes();

// Where the address space is limited, lets every thread allocate from one
// shared heap: a heap of its own per thread reserves tens of MiB of address
// space, which is what a limit runs out of, long before memory is used.
// Called before any thread starts.
void FitAllocatorToAddressSpace();

// Fewer descriptors than this left are too few for the toolkit to go on: it
// opens a plug-in while listing their folder.
inline constexpr int kDescriptorsShort = 2;

// The most descriptors a shortage can be asked about.
inline constexpr int kDescriptorsAskedAtMost = 8;

// What the process has run short of, if anything: fewer descriptors left
// to open than `descriptors_needed` (at most kDescriptorsAskedAtMost), or
// less address space left than kAddressSpaceShort. May be called from a
// signal handler.
enum class Shortage { kNone, kDescriptors, kAddressSpace };
Shortage ShortageNow(int descriptors_needed = kDescriptorsShort);

// Less than this left of a limited address space is too little for the
// toolkit to go on: a thread's stack, a font mapped.
inline constexpr std::uint64_t kAddressSpaceShort = std::uint64_t{32} << 20;

}  // namespace platform
