#include "startup/start_up_guard.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "common/title.h"
#include "common/visible_text.h"
#include "platform/display.h"
#include "platform/ending_signals.h"
#include "platform/resources.h"
#include "platform/standard_error_text.h"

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

// Why a start-up failed, as far as the process can tell: a resource it
// measures short, else what it saw of the display, else nothing known.
enum class Cause { kDescriptors, kAddressSpace, kDisplayLost, kDisplaySilent, kPlatformFailed, kUnknown, kCount };

std::array<std::string, static_cast<int>(Cause::kCount)> CauseTexts() {
  std::array<std::string, static_cast<int>(Cause::kCount)> causes;
  const std::optional<std::uint64_t> descriptors = platform::DescriptorLimit();
  causes[static_cast<int>(Cause::kDescriptors)] =
      "（文件描述符不够：上限 " + (descriptors ? std::to_string(*descriptors) : std::string("?")) + " 个）";
  const std::optional<std::uint64_t> space = platform::AddressSpaceLimit();
  causes[static_cast<int>(Cause::kAddressSpace)] =
      "（内存不够：地址空间上限 " + (space ? std::to_string(*space / 1024) : std::string("?")) + " KB）";
  causes[static_cast<int>(Cause::kDisplayLost)] = "（与显示器的连接断了）";
  causes[static_cast<int>(Cause::kDisplaySilent)] = "（显示器没有回应）";
  causes[static_cast<int>(Cause::kPlatformFailed)] = "（图形界面的平台插件未能启动）";
  causes[static_cast<int>(Cause::kUnknown)] = "（原因不明）";
  return causes;
}

// The lines that end a failed start-up, each by whether the window (or the
// box) had been shown and by its cause, in the locale's charset; built
// before they are needed, for the signal handlers.
struct EndingLines {
  std::string display;
  // The display lost once the window's event loop runs, the guard ended.
  std::string lost;
  std::array<std::array<std::string, static_cast<int>(Cause::kCount)>, 2> abort, hang;
  std::array<std::string, static_cast<int>(Cause::kCount)> noText;

  EndingLines() = default;
  explicit EndingLines(std::string_view title)
      : display(platform::InLocaleCharset(UnusableDisplayLine())),
        lost(platform::InLocaleCharset(std::string(title) + "：与显示器的连接断了，程序结束\n")) {
    const auto causes = CauseTexts();
    const std::string prefix = std::string(title) + "：";
    const std::string seconds = std::to_string(kStillLimit.count());
    for (std::size_t cause = 0; cause < causes.size(); ++cause) {
      const auto line = [&](const std::string& what) {
        return platform::InLocaleCharset(prefix + what + causes[cause] + "\n");
      };
      abort[0][cause] = line("图形界面启动时中止了，窗口未能显示");
      abort[1][cause] = line("窗口已显示，但图形界面随后中止了，窗口消失");
      hang[0][cause] = line("启动已停滞 " + seconds + " 秒，窗口未能显示，程序结束");
      hang[1][cause] = line("窗口已显示，但已停滞 " + seconds + " 秒未能画出，程序结束");
      noText[cause] = line("字体未能载入，窗口未能显示");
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

// Notes that the display has sent the main thread something: its events
// come to the main thread only through a thread of the toolkit's, which may
// have failed to start.
struct DisplayAnswers : QAbstractNativeEventFilter {
  // When it last did, on the steady clock; zero before it ever did.
  std::atomic<std::chrono::steady_clock::rep> last{0};
  bool nativeEventFilter(const QByteArray&, void*, qintptr*) override {
    last.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    return false;
  }
  bool Answered() const { return last.load(std::memory_order_relaxed) != 0; }
  bool SilentFor(std::chrono::steady_clock::duration span) const {
    const std::chrono::steady_clock::duration since(last.load(std::memory_order_relaxed));
    return since.count() == 0 || std::chrono::steady_clock::now().time_since_epoch() - since >= span;
  }
};

// The guard's state, from StartUpGuard on: what it watches (the steps, the
// held messages) and how it stands (the handlers of the signals, of
// std::terminate and of the exit). Never freed: a signal handler or a
// thread may still be reading it as the program ends.
struct Guarded {
  std::mutex mutex;
  // Notified as the watch ends.
  std::condition_variable watchEnded;
  bool watching = false;
  // Read without the lock as the program exits.
  std::atomic<bool> standing{false};
  std::chrono::steady_clock::time_point lastStep;
  // From the toolkit's start on: a fatal message is no longer the
  // display's but its platform's, and the main thread's event loop can be
  // asked. Read by the signal handlers.
  std::atomic<bool> toolkitStarted{false};
  // From the toolkit's start until the window's event loop ends: the
  // toolkit exits by itself only where it lost the display's connection.
  std::atomic<bool> displayHeld{false};
  // Set by the main thread's event loop as it takes a question.
  std::atomic<bool> answered{false};
  DisplayAnswers display;
  EndingLines lines;
  QtMessageHandler previousHandler = nullptr;
  std::vector<HeldMessage> held;
  std::terminate_handler previousTerminate = nullptr;
  std::thread watcher;
  // Set only where no thread could watch the start-up.
  bool alarmSet = false;
};

Guarded& guard = *new Guarded;

// Set by the first thread to end the program: several may trap at once.
std::atomic_flag ending = ATOMIC_FLAG_INIT;

// Whether the window, or the box, has been shown: a failure after that lost
// a window the user may have seen.
std::atomic<bool> windowShown{false};

// The cause: a shortage measured now, else the one given.
int CauseIndex(Cause otherwise, int descriptorsNeeded = platform::kDescriptorsShort) {
  switch (platform::ShortageNow(descriptorsNeeded)) {
    case platform::Shortage::kDescriptors:
      return static_cast<int>(Cause::kDescriptors);
    case platform::Shortage::kAddressSpace:
      return static_cast<int>(Cause::kAddressSpace);
    case platform::Shortage::kNone:
      break;
  }
  return static_cast<int>(otherwise);
}
const std::string& AbortLine(Cause otherwise) { return guard.lines.abort[windowShown][CauseIndex(otherwise)]; }
const std::string& HangLine() {
  // The main thread waits on a display that has sent nothing for as long.
  const bool silent = !guard.toolkitStarted || guard.display.SilentFor(kStillLimit);
  return guard.lines.hang[windowShown][CauseIndex(silent ? Cause::kDisplaySilent : Cause::kUnknown)];
}

// Opening the display takes its socket and its authority file at once,
// while the load may still hold the history open: with fewer left than
// that, a display that refused the program for want of its authority was
// refused for want of descriptors, though the load may have given its
// descriptor back by the time the toolkit says so.
constexpr int kDescriptorsToOpenDisplay = 3;

// A fatal message of the toolkit's: for want of descriptors or memory; else,
// as it starts, it could not open the display; once started, its platform
// failed, as one without a screen does (a framebuffer that does not exist).
const std::string& FatalLine() {
  const int cause = guard.toolkitStarted ? CauseIndex(Cause::kPlatformFailed)
                                         : CauseIndex(Cause::kUnknown, kDescriptorsToOpenDisplay);
  if (cause == static_cast<int>(Cause::kUnknown)) return guard.lines.display;
  return guard.lines.abort[windowShown][cause];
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

void EndOnSignal(int) { EndWith(AbortLine(Cause::kUnknown)); }
void EndOnAlarm(int) { EndWith(HangLine()); }
// The toolkit exits by itself where it lost the display's connection: the
// display went away, or passed a descriptor the process had no room for.
// Once the guard has ended, the line follows the toolkit's own.
void EndOnExit() {
  if (guard.standing) EndWith(AbortLine(Cause::kDisplayLost));
  if (guard.displayHeld) EndWith(guard.lines.lost);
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

// Asks the main thread's event loop a question it answers by taking it.
void AskMainThread() {
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        application, [] { guard.answered.store(true, std::memory_order_relaxed); }, Qt::QueuedConnection);
}

// What the other threads must have used of the processor in a second for
// the start to be moving: above what reading the clocks leaves over and
// what a bus's chatter takes, below what even a thread starved of the
// processor on a busy machine gets.
constexpr std::chrono::milliseconds kWorkMoving{1};

// Looks at the start once a second, and ends it where it has stopped moving.
void WatchStart() {
  std::chrono::nanoseconds worked = platform::OtherThreadsProcessorTime();
  std::unique_lock lock(guard.mutex);
  while (guard.watching) {
    const bool asked = guard.toolkitStarted;
    lock.unlock();
    if (asked) AskMainThread();
    lock.lock();
    if (guard.watchEnded.wait_for(lock, std::chrono::seconds(1), [] { return !guard.watching; })) break;
    const std::chrono::nanoseconds workedNow = platform::OtherThreadsProcessorTime();
    const bool answering = guard.answered.exchange(false) && guard.display.Answered();
    const bool moving = workedNow - worked >= kWorkMoving || answering;
    worked = workedNow;
    if (!moving && std::chrono::steady_clock::now() - guard.lastStep >= kStillLimit) EndWith(HangLine());
  }
}

// Ends the guard; the held messages are written where writeHeld.
void EndGuard(bool writeHeld) {
  std::vector<HeldMessage> held;
  {
    std::lock_guard lock(guard.mutex);
    if (!guard.watching) return;
    guard.watching = false;
    guard.standing = false;
    if (guard.alarmSet) platform::CancelAlarm();
    qInstallMessageHandler(guard.previousHandler);
    held.swap(guard.held);
    platform::RestoreEndingSignals();
    std::set_terminate(guard.previousTerminate);
  }
  guard.watchEnded.notify_all();
  if (guard.watcher.joinable()) guard.watcher.join();
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeNativeEventFilter(&guard.display);
  if (!writeHeld) return;
  const auto orNull = [](const std::string& name) { return name.empty() ? nullptr : name.c_str(); };
  for (const HeldMessage& message : held) {
    const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                     orNull(message.category));
    guard.previousHandler(message.type, context, message.text);
  }
}

}  // namespace

StartUpGuard::StartUpGuard() {
  std::lock_guard lock(guard.mutex);
  guard.lines = EndingLines(common::kWindowTitle);
  guard.previousTerminate = std::set_terminate([] { EndWith(AbortLine(Cause::kUnknown)); });
  std::atexit(EndOnExit);
  platform::CatchEndingSignals(EndOnSignal);
  guard.previousHandler = qInstallMessageHandler(HoldMessage);
  guard.watching = guard.standing = true;
  guard.lastStep = std::chrono::steady_clock::now();
  try {
    guard.watcher = std::thread(WatchStart);
  } catch (const std::system_error&) {
    // No thread to be had: an alarm, set again at each step, ends a start
    // that reaches none for kStillLimit.
    guard.alarmSet = platform::ArmAlarm(static_cast<unsigned>(kStillLimit.count()), EndOnAlarm);
  }
}

StartUpGuard::~StartUpGuard() { EndGuard(true); }

void StartUpGuard::Reached(common::StartStep step) {
  using common::StartStep;
  switch (step) {
    case StartStep::kPainted:
      EndGuard(true);
      return;
    case StartStep::kEventLoopEnded:
      guard.displayHeld = false;
      EndGuard(true);
      return;
    case StartStep::kToldOnStandardError:
      guard.displayHeld = false;
      EndGuard(false);
      return;
    case StartStep::kShown:
      windowShown = true;
      break;
    case StartStep::kToolkitStarted:
      QCoreApplication::instance()->installNativeEventFilter(&guard.display);
      guard.displayHeld = true;
      break;
    case StartStep::kTextNotDrawn: {
      // Only for want of a resource: a system without such a face draws
      // empty boxes whatever the program does.
      const int cause = CauseIndex(Cause::kUnknown);
      if (cause != static_cast<int>(Cause::kUnknown)) EndWith(guard.lines.noText[cause]);
      break;
    }
    case StartStep::kWindowBuilt:
      break;
  }
  std::lock_guard lock(guard.mutex);
  if (step == StartStep::kToolkitStarted) guard.toolkitStarted = true;
  guard.lastStep = std::chrono::steady_clock::now();
  if (guard.alarmSet) platform::ArmAlarm(static_cast<unsigned>(kStillLimit.count()), EndOnAlarm);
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

std::optional<std::string> MissingDisplayReason() {
  if (platform::DisplayNamed()) return std::nullopt;
  return std::string(common::kWindowTitle) + "：没有可显示窗口的显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）";
}

}  // namespace startup
