/*
 * Answers "no limit" and "no shortage" throughout, so callers fit nothing to limits here; only the
 * processor time is really measured.
 */
#include <windows.h>

#include "platform/resources.h"

namespace platform {

// Windows sets no such limits on a process.

std::optional<std::uint64_t> DescriptorLimit() { return std::nullopt; }
std::optional<std::uint64_t> AddressSpaceLimit() { return std::nullopt; }
std::optional<std::uint64_t> DescriptorsLeft() { return std::nullopt; }
std::optional<std::uint64_t> AddressSpaceLeft() { return std::nullopt; }
std::chrono::nanoseconds OtherThreadsProcessorTime() {
  // Kernel and user time, in units of 100 ns.
  const auto total = [](const FILETIME& kernel, const FILETIME& user) {
    // The two halves joined into 64 bits: high 1 and low 0 make 4,294,967,296 ticks, about 429.5
    // seconds.
    const auto ticks = [](const FILETIME& t) { return (std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
    return std::chrono::nanoseconds((ticks(kernel) + ticks(user)) * 100);
  };
  FILETIME created, exited, kernel, user, threadKernel, threadUser;
  // A failed reading gives zero; the start-up's watch compares successive answers, so two failures
  // running look like no work done.
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) ||
      !GetThreadTimes(GetCurrentThread(), &created, &exited, &threadKernel, &threadUser))
    return {};
  return total(kernel, user) - total(threadKernel, threadUser);
}
std::uint64_t ThreadStackBytes() { return 0; }
void FitAllocatorToAddressSpace() {}
Shortage ShortageNow(int) { return Shortage::kNone; }

}  // namespace platform
