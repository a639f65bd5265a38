#include "platform/resources.h"

namespace platform {

// Windows sets no such limits on a process.

std::optional<std::uint64_t> DescriptorLimit() { return std::nullopt; }
std::optional<std::uint64_t> AddressSpaceLimit() { return std::nullopt; }
std::optional<std::uint64_t> DescriptorsLeft() { return std::nullopt; }
std::optional<std::uint64_t> AddressSpaceLeft() { return std::nullopt; }
std::uint64_t ThreadStackBytes() { return 0; }
void FitAllocatorToAddressSpace() {}
Shortage ShortageNow() { return Shortage::kNone; }

}  // namespace platform
