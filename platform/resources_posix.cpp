/*
 * Weighs the process's soft limits against what it uses, telling how much is left or whether it
 * runs short. Limits come from getrlimit, usage from /proc/self; a reading that fails gives
 * nullopt, just as no limit does. ShortageNow may run in a signal handler, so it opens descriptors
 * on trial instead of calling DescriptorsLeft, whose directory listing allocates memory.
 */
#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/resources.h"

namespace platform {

namespace {

std::optional<std::uint64_t> SoftLimit(int resource) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return limit.rlim_cur;
}

// The address space mapped now, from /proc/self/statm (its first number, in
// pages); read with plain system calls, since ShortageNow asks for it from a
// signal handler.
std::optional<std::uint64_t> AddressSpaceMapped() {
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[64];
  const ssize_t read_bytes = read(fd, text, sizeof text);
  close(fd);
  // Digits are taken up to the first space: "25600 ..." with pages of 4096 bytes gives 104,857,600
  // bytes. A failed or empty read leaves i at 0, which is told as unknown.
  std::uint64_t pages = 0;
  ssize_t i = 0;
  for (; i < read_bytes && text[i] >= '0' && text[i] <= '9'; ++i) pages = pages * 10 + (text[i] - '0');
  if (i == 0) return std::nullopt;
  return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

// Stops at zero, since a limit lowered below what is already in use would make the unsigned
// difference wrap to a huge number.
std::uint64_t LeftOf(std::uint64_t limit, std::uint64_t used) { return limit > used ? limit - used : 0; }

}  // namespace

std::optional<std::uint64_t> DescriptorLimit() { return SoftLimit(RLIMIT_NOFILE); }

std::optional<std::uint64_t> AddressSpaceLimit() { return SoftLimit(RLIMIT_AS); }

std::optional<std::uint64_t> DescriptorsLeft() {
  const std::optional<std::uint64_t> limit = DescriptorLimit();
  if (!limit) return std::nullopt;
  // The limit bounds a descriptor's number: those open at or above it, as
  // inherited ones may be, leave no room below it.
  std::error_code error;
  // With a limit of 1024 and ten numbers listed below it, one of them the listing's own, nine
  // count as used and 1015 are left.
  std::uint64_t below_limit = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::uint64_t number = 0;
    const auto [end_of_number, parse_error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (parse_error == std::errc() && number < *limit) ++below_limit;
  }
  if (error) return std::nullopt;
  // The listing's own descriptor is given back.
  return LeftOf(*limit, below_limit > 0 ? below_limit - 1 : 0);
}

std::optional<std::uint64_t> AddressSpaceLeft() {
  const std::optional<std::uint64_t> limit = AddressSpaceLimit();
  const std::optional<std::uint64_t> mapped = AddressSpaceMapped();
  if (!limit || !mapped) return std::nullopt;
  return LeftOf(*limit, *mapped);
}

std::chrono::nanoseconds OtherThreadsProcessorTime() {
  const auto time_of = [](clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  };
  // Near zero while no other thread works, though not exactly, as the two clocks are read one
  // after the other.
  return time_of(CLOCK_PROCESS_CPUTIME_ID) - time_of(CLOCK_THREAD_CPUTIME_ID);
}

std::uint64_t ThreadStackBytes() {
  pthread_attr_t attributes;
  std::size_t bytes = 0;
  if (pthread_getattr_default_np(&attributes) == 0) {
    pthread_attr_getstacksize(&attributes, &bytes);
    pthread_attr_destroy(&attributes);
  }
  return bytes;
}

void FitAllocatorToAddressSpace() {
  if (AddressSpaceLimit()) mallopt(M_ARENA_MAX, 1);
}

Shortage ShortageNow(int descriptors_needed) {
  if (DescriptorLimit()) {
    // What failed may have given its descriptor back, as it ended.
    int probes[kDescriptorsAskedAtMost];
    // Bounded by the size of probes, whatever the caller asks.
    const int needed = std::min(descriptors_needed, kDescriptorsAskedAtMost);
    int opened = 0;
    while (opened < needed && (probes[opened] = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) >= 0) ++opened;
    // Decided before the probes are closed, as close may change errno. Only EMFILE counts: a
    // duplicate also fails where standard error is closed, which tells of no shortage. With two
    // needed and one left, the second probe fails so.
    const bool short_of_descriptors = opened < needed && errno == EMFILE;
    while (opened > 0) close(probes[--opened]);
    if (short_of_descriptors) return Shortage::kDescriptors;
  }
  const std::optional<std::uint64_t> left = AddressSpaceLeft();
  if (left && *left < kAddressSpaceShort) return Shortage::kAddressSpace;
  return Shortage::kNone;
}

}  // namespace platform
