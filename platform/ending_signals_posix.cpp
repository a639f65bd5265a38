#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstddef>

#include "platform/ending_signals.h"

namespace platform {

namespace {

// An abort (qFatal, std::terminate), a trap (g_error) or a crash.
constexpr std::array<int, 6> kEndingSignals{SIGABRT, SIGTRAP, SIGSEGV, SIGBUS, SIGILL, SIGFPE};

std::array<struct sigaction, kEndingSignals.size()> previousActions{};
struct sigaction previousAlarmAction {};

// Handles the signal by handler, keeping the action it had.
void Handle(int signal, void (*handler)(int), struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &previous);
}

}  // namespace

void CatchEndingSignals(void (*handler)(int)) {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) Handle(kEndingSignals[i], handler, previousActions[i]);
}

void RestoreEndingSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &previousActions[i], nullptr);
}

void WriteToStandardError(std::string_view bytes) {
  if (write(STDERR_FILENO, bytes.data(), bytes.size()) < 0) {
    // Nothing is left to tell it on.
  }
}

void ParkForever() {
  for (;;) pause();
}

bool ArmAlarm(unsigned seconds, void (*handler)(int)) {
  Handle(SIGALRM, handler, previousAlarmAction);
  alarm(seconds);
  return true;
}

void CancelAlarm() {
  alarm(0);
  sigaction(SIGALRM, &previousAlarmAction, nullptr);
}

}  // namespace platform
