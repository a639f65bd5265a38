#include "startup/start_up_guard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/title.h"
#include "common/visible_text.h"
#include "platform/display.h"
#include "platform/ending_signals.h"
#include "platform/resources.h"

namespace startup {

namespace {

const char* SetVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// The line for a display that the toolkit could not open, naming the
// variables it went by.
std::string UnusableDisplayLine() {
  std::string tried;
  for (const char* name : platform::kDisplayVariables) {
    const char* value = SetVariable(name);
    if (!value) continue;
    if (!tried.empty()) tried += "，";
    tried += std::string(name) + "=" + common::WrittenText(value);
  }
  std::string line = std::string(common::kWindowTitle) + "：打不开可显示窗口的显示器";
  if (!tried.empty()) line += "（试过 " + tried + "）";
  return line + "\n";
}

// Why the toolkit failed, as far as the process can tell: the shortage it
// met, by platform::Shortage.
std::array<std::string, 3> CauseTexts() {
  std::array<std::string, 3> causes;
  causes[static_cast<int>(platform::Shortage::kNone)] = "（文件描述符、线程或内存可能不够）";
  const std::optional<std::uint64_t> descriptors = platform::DescriptorLimit();
  causes[static_cast<int>(platform::Shortage::kDescriptors)] =
      "（文件描述符不够：上限 " + (descriptors ? std::to_string(*descriptors) : std::string("?")) + " 个）";
  const std::optional<std::uint64_t> space = platform::AddressSpaceLimit();
  causes[static_cast<int>(platform::Shortage::kAddressSpace)] =
      "（内存不够：地址空间上限 " + (space ? std::to_string(*space / 1024) : std::string("?")) + " KB）";
  return causes;
}

// The lines that end a failed start-up, each by whether the window (or the
// box) had been shown and by the shortage met; built before they are needed,
// for the signal handlers.
struct EndingLines {
  std::string display;
  std::array<std::array<std::string, 3>, 2> abort, hang;

  EndingLines() = default;
  explicit EndingLines(std::string_view title) : display(UnusableDisplayLine()) {
    const std::array<std::string, 3> causes = CauseTexts();
    const std::string prefix = std::string(title) + "：";
    const std::string seconds = std::to_string(kShowDeadline.count());
    for (std::size_t cause = 0; cause < causes.size(); ++cause) {
      const std::string end = causes[cause] + "\n";
      abort[0][cause] = prefix + "图形界面启动时中止了，窗口未能显示" + end;
      abort[1][cause] = prefix + "窗口已显示，但图形界面随后中止了，窗口消失" + end;
      hang[0][cause] = prefix + "窗口在 " + seconds + " 秒内未能显示，程序结束" + end;
      hang[1][cause] = prefix + "窗口已显示，但在 " + seconds + " 秒内未能画出，程序结束" + end;
    }
  }
};

// A message of the toolkit's, held with its context.
struct HeldMessage {
  QtMsgType type;
  std::string category, file, function;
  int line;
  QString text;
};

// The start-up's guard, from GuardStartUp on. It watches (the watchdog, the
// held messages) and stands (the handlers of the signals, of std::terminate
// and of the exit) until something shown has been painted once and the
// display has taken the paint, since painting starts threads of the
// toolkit's own and waits on the display.
// Never freed: a thread may still be waking on it as the program ends.
struct StartUpGuard {
  std::mutex mutex;
  // Notified as the watch ends, and as the deadline moves.
  std::condition_variable watchEnded;
  // When the watch ends the start-up as hung (LoadEnded, Shown).
  std::chrono::steady_clock::time_point deadline;
  std::optional<std::chrono::steady_clock::time_point> loadEnded;
  bool watching = false;
  // Read without the lock as the program exits.
  std::atomic<bool> standing{false};
  // From RunProgram on, a fatal message is no longer the display's.
  bool toolkitStarted = false;
  EndingLines lines;
  QtMessageHandler previousHandler = nullptr;
  std::vector<HeldMessage> held;
  std::terminate_handler previousTerminate = nullptr;
  // Set only where no thread could watch the start-up.
  bool alarmSet = false;
};

StartUpGuard& guard = *new StartUpGuard;

// Set by the first thread to end the program: several may trap at once.
std::atomic_flag ending = ATOMIC_FLAG_INIT;

// Whether the window, or the box, has been shown: a failure after that lost
// a window the user may have seen.
std::atomic<bool> windowShown{false};

int ShortageIndex() { return static_cast<int>(platform::ShortageNow()); }
const std::string& AbortLine() { return guard.lines.abort[windowShown][ShortageIndex()]; }
const std::string& HangLine() { return guard.lines.hang[windowShown][ShortageIndex()]; }

// A fatal message as the toolkit starts: it could not open the display, or
// it could not go on for want of descriptors or memory.
const std::string& FatalLine() {
  const int shortage = ShortageIndex();
  if (!guard.toolkitStarted && shortage == static_cast<int>(platform::Shortage::kNone)) return guard.lines.display;
  return guard.lines.abort[windowShown][shortage];
}

// Ends the program at once with the line, from any thread or signal handler;
// a thread that comes second waits for the end.
[[noreturn]] void EndWith(const std::string& line) {
  if (ending.test_and_set()) {
    platform::ParkForever();
  }
  platform::WriteToStandardError(line);
  std::_Exit(1);
}

void EndOnSignal(int) { EndWith(AbortLine()); }
void EndOnAlarm(int) { EndWith(HangLine()); }
// The toolkit exits by itself where it lost the display's connection, as it
// does when the display passes a descriptor the process has no room for.
void EndOnExit() {
  if (guard.standing) EndWith(AbortLine());
}

// The watch's deadline: kShowDeadline after the load ended for the window
// (or the box) to show, then kShowDeadline after the show for its first
// paint, but never later than twice kShowDeadline after the load ended.
// Where an alarm stands in for the watching thread, it keeps the one
// deadline it was set to.
void LoadEnded() {
  {
    std::lock_guard lock(guard.mutex);
    guard.loadEnded = std::chrono::steady_clock::now();
    guard.deadline = std::max(guard.deadline, *guard.loadEnded + kShowDeadline);
  }
  guard.watchEnded.notify_all();
}
void Shown() {
  windowShown = true;
  {
    std::lock_guard lock(guard.mutex);
    guard.deadline = std::chrono::steady_clock::now() + kShowDeadline;
    if (guard.loadEnded) guard.deadline = std::min(guard.deadline, *guard.loadEnded + 2 * kShowDeadline);
  }
  guard.watchEnded.notify_all();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::unique_lock lock(guard.mutex);
  if (!guard.watching) {
    lock.unlock();
    guard.previousHandler(type, context, text);
    return;
  }
  if (type == QtFatalMsg) EndWith(FatalLine());
  const auto copy = [](const char* name) { return std::string(name ? name : ""); };
  guard.held.push_back({type, copy(context.category), copy(context.file), copy(context.function), context.line, text});
}

// Ends the watch once something is shown, or once the failure is told
// without a window; the held messages are written where something is shown.
void EndWatch(bool writeHeld) {
  std::vector<HeldMessage> held;
  {
    std::lock_guard lock(guard.mutex);
    if (!guard.watching) return;
    guard.watching = false;
    if (guard.alarmSet) platform::CancelAlarm();
    qInstallMessageHandler(guard.previousHandler);
    held.swap(guard.held);
  }
  guard.watchEnded.notify_all();
  if (!writeHeld) return;
  const auto orNull = [](const std::string& name) { return name.empty() ? nullptr : name.c_str(); };
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                     orNull(message.category));
    guard.previousHandler(message.type, context, message.text);
  }
}

}  // namespace

void EndGuard(bool writeHeld) {
  EndWatch(writeHeld);
  std::lock_guard lock(guard.mutex);
  if (!guard.standing) return;
  guard.standing = false;
  platform::RestoreEndingSignals();
  std::set_terminate(guard.previousTerminate);
}

namespace {

// The load's result, handed from the watching thread to the program.
struct Handover {
  std::future<load::FormData> loading;
  std::promise<load::FormData> result;
};

}  // namespace

WatchFirstPaint::WatchFirstPaint(QWidget& widget) { widget.installEventFilter(this); }

bool WatchFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show) {
    Shown();
    // A window the window manager keeps covered is never painted; an event
    // loop that runs this long with it shown has not hung.
    QTimer::singleShot(kUnpaintedWait, [] { EndWatch(true); });
  } else if (event->type() == QEvent::Paint) {
    watched->removeEventFilter(this);
    // Once the paint, and the threads it started, are done, and the display
    // has taken what it drew.
    QTimer::singleShot(0, [] {
      QGuiApplication::sync();
      EndGuard(true);
    });
  }
  return false;
}

void FitDisplayToLimits() {
  const std::optional<std::uint64_t> left = platform::DescriptorsLeft();
  if (left && *left < kDescriptorsForSharedMemory && !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
    qputenv("QT_XCB_NO_MITSHM", "1");
}

void FitPaintThreadsToLimits() {
  int threads = QThread::idealThreadCount();
  const auto fit = [&threads](std::optional<std::uint64_t> left, std::uint64_t kept, std::uint64_t each) {
    if (left) threads = static_cast<int>(std::min<std::uint64_t>(threads, *left > kept ? (*left - kept) / each : 0));
  };
  fit(platform::DescriptorsLeft(), kDescriptorsKept, 1);
  fit(platform::AddressSpaceLeft(), kAddressSpaceKept, platform::ThreadStackBytes() + kAddressSpacePerThread);
  QThreadPool* pool = QThreadPool::globalInstance();
  // The pool keeps at least one thread, whatever it is told.
  if (threads < pool->maxThreadCount()) pool->setMaxThreadCount(std::max(threads, 1));
}

void NoteToolkitStarted() {
  std::lock_guard lock(guard.mutex);
  guard.toolkitStarted = true;
}

std::optional<std::string> MissingDisplayReason() {
  if (platform::DisplayNamed()) return std::nullopt;
  return std::string(common::kWindowTitle) + "：没有可显示窗口的显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）";
}

std::future<load::FormData> GuardStartUp(std::future<load::FormData> loading) {
  {
    std::lock_guard lock(guard.mutex);
    guard.lines = EndingLines(common::kWindowTitle);
    guard.previousTerminate = std::set_terminate([] { EndWith(AbortLine()); });
    std::atexit(EndOnExit);
    platform::CatchEndingSignals(EndOnSignal);
    guard.previousHandler = qInstallMessageHandler(HoldMessage);
    guard.watching = guard.standing = true;
  }
  // The watching thread waits for the load, hands its result over, and then
  // gives the window kShowDeadline to show.
  auto handover = std::make_shared<Handover>();
  handover->loading = std::move(loading);
  std::future<load::FormData> handed = handover->result.get_future();
  try {
    std::thread([handover] {
      try {
        handover->result.set_value(handover->loading.get());
      } catch (...) {
        handover->result.set_exception(std::current_exception());
      }
      LoadEnded();
      std::unique_lock lock(guard.mutex);
      while (guard.watching) {
        if (std::chrono::steady_clock::now() >= guard.deadline) EndWith(HangLine());
        guard.watchEnded.wait_until(lock, guard.deadline);
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: an alarm, counted from now, ends a start-up that
    // does not show anything.
    std::lock_guard lock(guard.mutex);
    guard.alarmSet = platform::ArmAlarm(static_cast<unsigned>(kShowDeadline.count()), EndOnAlarm);
    return std::move(handover->loading);
  }
  return handed;
}

}  // namespace startup
