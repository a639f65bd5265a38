#include <io.h>
#include <windows.h>

#include <array>
#include <csignal>
#include <cstddef>

#include "platform/ending_signals.h"

namespace platform {

namespace {

// The C runtime's signals for an abort or a crash; Windows has no traps and
// no alarms.
constexpr std::array<int, 4> kEndingSignals{SIGABRT, SIGSEGV, SIGILL, SIGFPE};

std::array<void (*)(int), kEndingSignals.size()> previousHandlers{};

}  // namespace

void CatchEndingSignals(void (*handler)(int)) {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) previousHandlers[i] = std::signal(kEndingSignals[i], handler);
}

void RestoreEndingSignals() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) std::signal(kEndingSignals[i], previousHandlers[i]);
}

void WriteToStandardError(std::string_view bytes) {
  if (_write(2, bytes.data(), static_cast<unsigned>(bytes.size())) < 0) {
    // Nothing is left to tell it on.
  }
}

void ParkForever() {
  for (;;) Sleep(INFINITE);
}

bool ArmAlarm(unsigned, void (*)(int)) { return false; }

void CancelAlarm() {}

}  // namespace platform
