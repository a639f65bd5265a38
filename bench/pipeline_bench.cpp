// The window's load for generated histories: reading the file, filling the
// draw table, computing and showing the exclusions, each alone and all
// together as the program runs them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "load/form.h"
#include "exclusion/exclusion_columns.h"
#include "history/history.h"
#include "table/draw_table.h"
#include "table/grid.h"
#include "tools/sample_history.h"

namespace {

const table::WindowMetrics kWindow = load::DesignMetrics();

// A folder per size holding a generated HisData.txt, written once.
const std::string& HistoryDir(int draws) {
  // Kept for the whole process, so each size is generated once however often it is asked for. Map
  // nodes don't move, so a reference returned earlier stays valid when another size is added.
  static std::map<int, std::string> dirs;
  auto it = dirs.find(draws);
  if (it == dirs.end()) {
    // The process id keeps two runs at the same time out of each other's folders.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pipeline_bench_" + std::to_string(::getpid()) + "_" + std::to_string(draws));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // benchmark opens it.
    std::ofstream(dir / "HisData.txt", std::ios::binary) << tools::SampleHistory(draws, 42);
    it = dirs.emplace(draws, dir.string()).first;
  }
  return it->second;
}

std::string HistoryFile(int draws) { return history::HistoryPath(HistoryDir(draws)); }

void ReadHistory(benchmark::State& state) {
  const std::string path = HistoryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(history::LoadHistory(path));
  // Counts draws, not loads: 10 iterations at 3500 draws report 35,000 items, which makes the
  // sizes comparable per draw.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FillTable(benchmark::State& state) {
  // Loaded ahead of the loop, so reading the file stays out of the figure.
  const history::LineList lines = history::LoadHistory(HistoryFile(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    // A new grid each time, so filling never meets rows left by the pass before; its construction
    // and destruction are timed too.
    table::Grid grid;
    table::FillDrawTable(grid, lines, kWindow);
    benchmark::DoNotOptimize(grid);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Exclusions(benchmark::State& state) {
  const history::LineList lines = history::LoadHistory(HistoryFile(static_cast<int>(state.range(0))));
  table::Grid filled;
  table::FillDrawTable(filled, lines, kWindow);
  for (auto _ : state) {
    // ShowExclusions widens the grid it is given, so each pass needs a copy of the filled one. The
    // clock stops while that copy is made.
    state.PauseTiming();
    table::Grid grid = filled;
    exclusion::SlotTable exclusions;
    state.ResumeTiming();
    exclusion::ShowExclusions(grid, lines, exclusions);
    benchmark::DoNotOptimize(grid);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void WholeLoad(benchmark::State& state) {
  const std::string& dir = HistoryDir(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(load::OnFormLoad(dir, kWindow));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ReadHistory)->Arg(1)->Arg(3500)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillTable)->Arg(1)->Arg(3500)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(Exclusions)->Arg(1)->Arg(3500)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeLoad)->Arg(1)->Arg(3500)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace

// Unrecognized arguments end the run before a benchmark has written any folder. The sizes removed
// at the end must match those registered above; HistoryDir first creates one that a filter
// skipped.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  for (int draws : {1, 3500, 32767}) std::filesystem::remove_all(HistoryDir(draws), ignored);
  return 0;
}
