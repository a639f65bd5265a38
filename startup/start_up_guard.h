#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "common/start_step.h"

namespace startup {

// The start-up's guard. The toolkit may abort, crash or hang as it starts
// where the display or the system's resources fail it; the guard ends such a
// start-up in one line on standard error and status 1 instead.

// How long a start may go without reaching a step, the main thread not
// answering and no thread working, before it is ended as hung.
inline constexpr std::chrono::seconds kStillLimit{10};

// Stands from its making, before the toolkit starts, until the window or the
// failure box has painted (Reached). Meanwhile a fatal message of the
// toolkit, an abort, trap or crash, and a start that has stopped moving each
// end the program with one line on standard error and status 1, which tells
// whether the window had been shown and what the process ran short of. A
// start has stopped moving when no step has been reached for kStillLimit,
// no thread of the process has used the processor since the last look, and
// the main thread does not answer: its event loop does not run, or the
// display has sent it nothing. The toolkit's other messages are held and
// written once something has painted. One guard per process.
class StartUpGuard {
 public:
  StartUpGuard();
  ~StartUpGuard();
  StartUpGuard(const StartUpGuard&) = delete;
  StartUpGuard& operator=(const StartUpGuard&) = delete;

  // Called on the main thread. kPainted and kEventLoopEnded end the guard
  // and write the held messages; kToldOnStandardError ends it without.
  void Reached(common::StartStep step);
};

// Why the toolkit would find no display to show a window on, before it
// starts (it would abort): none where the environment names a display or a
// toolkit platform of its own.
std::optional<std::string> MissingDisplayReason();

// Where descriptors are few, has the toolkit draw its windows without
// memory shared with the display: the display hands each shared segment over
// as a descriptor, and one handed over without room for it is dropped, while
// the toolkit waits for it. It sets the environment: called before any
// thread starts.
void FitDisplayToLimits();
inline constexpr std::uint64_t kDescriptorsForSharedMemory = 24;

// Sizes the toolkit's thread pool, which the first paint starts a thread of
// per core, to the descriptors and address space the process has left: each
// thread takes a descriptor for its event loop, and a stack and some heap.
// Called once the toolkit has started, before anything is shown.
void FitPaintThreadsToLimits();
// What the rest of the start-up takes beside the pool's threads: the
// history while it is read, the connections to the session and the
// accessibility buses and their thread; the fonts mapped.
inline constexpr std::uint64_t kDescriptorsKept = 4;
inline constexpr std::uint64_t kAddressSpaceKept = std::uint64_t{48} << 20;
inline constexpr std::uint64_t kAddressSpacePerThread = std::uint64_t{2} << 20;

}  // namespace startup
