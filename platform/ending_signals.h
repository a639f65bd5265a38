#pragma once

#include <string_view>

namespace platform {

// The system's side of the start-up's guard: the signals by which a program
// is ended for a fault, a line written and a thread parked from a signal
// handler, and an alarm where no thread can watch. Every function here may
// be called from a signal handler but Catch and Arm.

// Calls handler on each signal that ends a program for a fault (an abort, a
// trap, a crash), until RestoreEndingSignals puts back what was there.
void CatchEndingSignals(void (*handler)(int));
void RestoreEndingSignals();

// Writes the bytes to standard error, unbuffered.
void WriteToStandardError(std::string_view bytes);

// Parks the calling thread for good.
[[noreturn]] void ParkForever();

// Calls handler once, `seconds` from now, until CancelAlarm; false where the
// system has no such alarm.
bool ArmAlarm(unsigned seconds, void (*handler)(int));
void CancelAlarm();

}  // namespace platform
