// Scrolling the shown table one page at a time, painting each page, for a
// history of 1,000 draws and of 32,767: a page must cost the same at both.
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

void ScrollPage(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("scroll_bench_" + std::to_string(::getpid()) + "_" + std::to_string(state.range(0)));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "HisData.txt", std::ios::binary) << tools::SampleHistory(static_cast<int>(state.range(0)), 42);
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
    }
  }
  std::filesystem::remove_all(dir);
}

BENCHMARK(ScrollPage)->Arg(1000)->Arg(32767)->Unit(benchmark::kMicrosecond);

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
