#pragma once

#include <QObject>
#include <chrono>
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
// has ended.
inline constexpr std::chrono::seconds kShowDeadline{5};

// Why the toolkit would find no display to show a window on, before it
// starts (it would abort): none where the environment names a display or a
// toolkit platform of its own.
std::optional<std::string> MissingDisplayReason();

// Guards the start-up from before the toolkit starts until the window or the
// failure box has painted for the first time (WatchFirstPaint): a fatal
// message of the toolkit as it starts (it could open no display), an abort,
// trap or crash (the toolkit ran out of descriptors, threads or memory), or
// nothing shown kShowDeadline after the load ended. The toolkit's other
// messages are held meanwhile and written once something is shown. Returns
// the future to run the program on, that of the same load.
std::future<load::FormData> GuardStartUp(std::future<load::FormData> loading);

// From now on a fatal message of the toolkit is no longer the display's.
void NoteToolkitStarted();

// Ends the watch once the event loop runs with the widget shown, and the
// guard once the widget has painted for the first time, since painting
// starts threads of the toolkit's own.
class WatchFirstPaint : public QObject {
 public:
  explicit WatchFirstPaint(QWidget& shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Ends the guard at once, where the failure is told without a window; the
// held messages are written only where writeHeld.
void EndGuard(bool writeHeld);

}  // namespace startup
