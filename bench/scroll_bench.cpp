// Scrolling the shown table one page at a time, painting each page and the
// scroll bar, for a history of 1,000 draws and of 32,767: a page must cost
// the same at both; and at 32,767 draws every one flagged, which the scroll
// bar marks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "window/frm_main.h"
#include "tools/sample_history.h"

namespace {

// The sample history with every line's blue made 17, which flags it: the
// scroll bar then marks every row.
std::string EveryLineFlagged(const std::string& history) {
  std::string flagged;
  std::size_t start = 0;
  while (start < history.size()) {
    std::size_t end = history.find('\n', start);
    if (end == std::string::npos) end = history.size();
    std::string line = history.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    flagged += line.substr(0, line.rfind(' ') + 1) + "17\r\n";
    start = end + 1;
  }
  return flagged;
}

void Scroll(benchmark::State& state, bool flagged) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("scroll_bench_" + std::to_string(::getpid()) + "_" + std::to_string(state.range(0)));
  std::filesystem::create_directories(dir);
  const std::string history = tools::SampleHistory(static_cast<int>(state.range(0)), 42);
  std::ofstream(dir / "HisData.txt", std::ios::binary) << (flagged ? EveryLineFlagged(history) : history);
  {
    window::frmMain window;
    window.ShowForm(load::OnFormLoad(dir.string(), load::DesignMetrics()));
    window.show();
    QApplication::processEvents();
    window::GridView* view = &window.MainGridView();
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(0);
    for (auto _ : state) {
      // From the first page to the last, then round again.
      bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
      view->viewport()->repaint();
      view->verticalHeader()->viewport()->repaint();
      bar->repaint();
    }
  }
  std::filesystem::remove_all(dir);
}

void ScrollPage(benchmark::State& state) { Scroll(state, false); }
// Every row flagged, so that the scroll bar draws a mark on every pixel of
// its groove.
void ScrollPageFlagged(benchmark::State& state) { Scroll(state, true); }

BENCHMARK(ScrollPage)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollPageFlagged)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
