// load_once DIR: the window's load of DIR's HisData.txt, once, in a process
// of its own, as the program's start-up meets it: fresh memory, cold caches
// of its own. Prints the load's time in milliseconds and how much the peak
// resident memory grew meanwhile, in KiB.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "load/form.h"

namespace {

// The peak resident memory so far, as the system counts it.
long PeakKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: load_once DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const table::WindowMetrics window = load::DesignMetrics();
  const long peakBefore = PeakKib();
  const auto start = std::chrono::steady_clock::now();
  const load::FormData form = load::OnFormLoad(dir, window);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.3f %ld %d\n", ms, PeakKib() - peakBefore, form.HistoryLines.Count());
  return 0;
}
