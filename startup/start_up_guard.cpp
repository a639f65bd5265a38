#include "startup/start_up_guard.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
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

// A message of the toolkit's, held with its context.
struct HeldMessage {
  QtMsgType type;
  std::string category, file, function;
  int line;
  QString text;
};

// The start-up's guard, from GuardStartUp on. It watches until the event
// loop runs with something shown (the watchdog, the held messages), and
// stands until that has been painted once (the handlers of the signals and
// of std::terminate), since painting starts threads of the toolkit's own.
// Never freed: a thread may still be waking on it as the program ends.
struct StartUpGuard {
  std::mutex mutex;
  std::condition_variable watchEnded;
  bool watching = false, standing = false;
  // From RunProgram on, a fatal message is no longer the display's.
  bool toolkitStarted = false;
  // Built before they are needed, for the signal handlers.
  std::string displayLine, abortLine, hangLine;
  QtMessageHandler previousHandler = nullptr;
  std::vector<HeldMessage> held;
  std::terminate_handler previousTerminate = nullptr;
  // Set only where no thread could watch the start-up.
  bool alarmSet = false;
};

StartUpGuard& guard = *new StartUpGuard;

// Set by the first thread to end the program: several may trap at once.
std::atomic_flag ending = ATOMIC_FLAG_INIT;

// Ends the program at once with the line, from any thread or signal handler;
// a thread that comes second waits for the end.
[[noreturn]] void EndWith(const std::string& line) {
  if (ending.test_and_set()) {
    platform::ParkForever();
  }
  platform::WriteToStandardError(line);
  std::_Exit(1);
}

void EndOnSignal(int) { EndWith(guard.abortLine); }
void EndOnAlarm(int) { EndWith(guard.hangLine); }

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::unique_lock lock(guard.mutex);
  if (!guard.watching) {
    lock.unlock();
    guard.previousHandler(type, context, text);
    return;
  }
  if (type == QtFatalMsg) EndWith(guard.toolkitStarted ? guard.abortLine : guard.displayLine);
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

WatchFirstPaint::WatchFirstPaint(QWidget& shown) {
  shown.installEventFilter(this);
  QTimer::singleShot(0, [] { EndWatch(true); });
}

bool WatchFirstPaint::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint) {
    watched->removeEventFilter(this);
    // After the paint, and the threads it started, are done.
    QTimer::singleShot(0, [] { EndGuard(true); });
  }
  return false;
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
    const std::string lacking = "（文件描述符、线程或内存可能不够）\n";
    guard.displayLine = UnusableDisplayLine();
    guard.abortLine = std::string(common::kWindowTitle) + "：图形界面启动时中止了，窗口未能显示" + lacking;
    guard.hangLine = std::string(common::kWindowTitle) + "：窗口在 " + std::to_string(kShowDeadline.count()) +
                     " 秒内未能显示，程序结束" + lacking;
    guard.previousTerminate = std::set_terminate([] { EndWith(guard.abortLine); });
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
      std::unique_lock lock(guard.mutex);
      if (!guard.watchEnded.wait_for(lock, kShowDeadline, [] { return !guard.watching; })) EndWith(guard.hangLine);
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
