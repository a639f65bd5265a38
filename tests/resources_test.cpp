// What the process has run short of, as the start-up's guard tells it, under
// limits set in a child process of each case's own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include "platform/resources.h"

namespace {

using platform::Shortage;

struct ShortageCase {
  const char* name;
  int resource;
  // The limit set, as so much more than is in use now.
  std::uint64_t more;
  // The descriptors the shortage is asked about.
  int needed;
  Shortage expected;
};

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint64_t kNoLimit = RLIM_INFINITY;

const ShortageCase kCases[] = {
    {"one descriptor left", RLIMIT_NOFILE, 1, platform::kDescriptorsShort, Shortage::kDescriptors},
    {"two descriptors left", RLIMIT_NOFILE, 2, platform::kDescriptorsShort, Shortage::kNone},
    {"two descriptors left, three needed", RLIMIT_NOFILE, 2, 3, Shortage::kDescriptors},
    {"three descriptors left, three needed", RLIMIT_NOFILE, 3, 3, Shortage::kNone},
    {"16 MiB of address space left", RLIMIT_AS, 16 * kMiB, platform::kDescriptorsShort, Shortage::kAddressSpace},
    {"64 MiB of address space left", RLIMIT_AS, 64 * kMiB, platform::kDescriptorsShort, Shortage::kNone},
    {"no limit", RLIMIT_AS, kNoLimit, platform::kDescriptorsShort, Shortage::kNone},
};

// Sets the limit to `more` above what is in use (none for kNoLimit), then
// ends with the shortage seen as the status.
[[noreturn]] void ExitWithShortage(int resource, std::uint64_t more, int needed) {
  std::uint64_t in_use = 0;
  if (resource == RLIMIT_NOFILE) {
    // A limit bounds the numbers: one just above the lowest `more` free
    // numbers leaves those free.
    int free_numbers[3];
    for (std::uint64_t i = 0; i < more; ++i) free_numbers[i] = dup(STDERR_FILENO);
    in_use = static_cast<std::uint64_t>(free_numbers[more - 1]) + 1 - more;
    for (std::uint64_t i = 0; i < more; ++i) close(free_numbers[i]);
  } else {
    rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &unlimited);
    // Mapped now: what is left of a limit as large as the address space.
    rlimit huge{std::uint64_t{1} << 46, RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &huge);
    in_use = huge.rlim_cur - *platform::AddressSpaceLeft();
  }
  const rlim_t value = more == kNoLimit ? RLIM_INFINITY : in_use + more;
  rlimit limit{value, value};
  if (setrlimit(resource, &limit) != 0) std::_Exit(100);
  std::_Exit(static_cast<int>(platform::ShortageNow(needed)));
}

TEST(ShortageTest, NamesTheResourceThatRanShort) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const ShortageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(ExitWithShortage(c.resource, c.more, c.needed), testing::ExitedWithCode(static_cast<int>(c.expected)), "");
  }
}

// Busy until the calling thread has used `span` of the processor.
void Work(std::chrono::milliseconds span) {
  const auto used = [] {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  };
  const auto start = used();
  while (used() - start < span) {
  }
}

// The guard tells a start that moves by the other threads' processor time:
// another thread's work counts, the caller's own does not.
TEST(OtherThreadsProcessorTimeTest, CountsTheOtherThreadsWorkAlone) {
  using std::chrono::milliseconds;
  const auto before = platform::OtherThreadsProcessorTime();
  Work(milliseconds(50));
  EXPECT_LT(platform::OtherThreadsProcessorTime() - before, milliseconds(1));
  std::thread([] { Work(milliseconds(50)); }).join();
  EXPECT_GE(platform::OtherThreadsProcessorTime() - before, milliseconds(50));
}

}  // namespace
