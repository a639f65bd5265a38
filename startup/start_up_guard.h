#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>

#include "load/form.h"

class QWidget;

namespace startup {

// The start-up's guard. The toolkit may abort, crash or hang as it starts
// where the display or the system's resources fail it; the guard ends such a
// start-up in one line on standard error and status 1 instead.

// How long the window, or the failure box, may take to show once the load
// has ended, and then to paint once shown.
inline constexpr std::chrono::seconds kShowDeadline{5};

// Why the toolkit would find no display to show a window on, before it
// starts (it would abort): none where the environment names a display or a
// toolkit platform of its own.
std::optional<std::string> MissingDisplayReason();

// Guards the start-up from before the toolkit starts until the window or the
// failure box has painted for the first time and the display has taken the
// paint (WatchFirstPaint): a fatal message of the toolkit as it starts (it
// could open no display, or ran out of descriptors or memory), an abort,
// trap or crash (the toolkit ran out of descriptors, threads or memory),
// nothing shown kShowDeadline after the load ended, or nothing painted
// kShowDeadline after it was shown. Each ends the program
// with one line on standard error and status 1, which tells whether the
// window had been shown and what the process ran short of. The toolkit's
// other messages are held meanwhile and written once something is painted.
// Returns the future to run the program on, that of the same load.
std::future<load::FormData> GuardStartUp(std::future<load::FormData> loading);

// From now on a fatal message of the toolkit is no longer the display's.
void NoteToolkitStarted();

// How long the event loop may run with the widget shown but not painted
// before the hang's watch ends anyway: a window kept covered is not painted.
inline constexpr std::chrono::seconds kUnpaintedWait{2};

// Ends the guard once the widget, when shown, has painted for the first time
// and the display has taken the paint, since painting starts threads of the
// toolkit's own and waits on the display.
class WatchFirstPaint : public QObject {
 public:
  explicit WatchFirstPaint(QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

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

// Ends the guard at once, where the failure is told without a window; the
// held messages are written only where writeHeld.
void EndGuard(bool writeHeld);

}  // namespace startup
