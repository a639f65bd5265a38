// The start-up pipeline on the grid model for generated histories: reading
// the file, filling the draw table, computing and showing the exclusions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "exclusion/exclusions.h"
#include "history/history.h"
#include "table/draw_table.h"
#include "table/grid.h"
#include "tools/sample_history.h"

namespace {

const table::WindowMetrics kWindow{0, 0, 9720, 7200};

// A generated history file per size, written once.
const std::string& HistoryFile(int draws) {
  static std::map<int, std::string> files;
  auto it = files.find(draws);
  if (it == files.end()) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("pipeline_bench_" + std::to_string(::getpid()) + "_" + std::to_string(draws) + ".txt");
    std::ofstream(path, std::ios::binary) << tools::SampleHistory(draws, 42);
    it = files.emplace(draws, path.string()).first;
  }
  return it->second;
}

void ReadHistory(benchmark::State& state) {
  const std::string& path = HistoryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(history::LoadHistory(path));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FillTable(benchmark::State& state) {
  const history::HistoryLines lines = history::LoadHistory(HistoryFile(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    table::Grid grid;
    table::FillDrawTable(grid, lines, kWindow);
    benchmark::DoNotOptimize(grid);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Exclusions(benchmark::State& state) {
  const history::HistoryLines lines = history::LoadHistory(HistoryFile(static_cast<int>(state.range(0))));
  table::Grid filled;
  table::FillDrawTable(filled, lines, kWindow);
  for (auto _ : state) {
    state.PauseTiming();
    table::Grid grid = filled;
    exclusion::ExclusionTable table;
    state.ResumeTiming();
    exclusion::ShowExclusions(grid, lines, table);
    benchmark::DoNotOptimize(grid);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void WholePipeline(benchmark::State& state) {
  const std::string& path = HistoryFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const history::HistoryLines lines = history::LoadHistory(path);
    table::Grid grid;
    exclusion::ExclusionTable table;
    table::FillDrawTable(grid, lines, kWindow);
    exclusion::ShowExclusions(grid, lines, table);
    benchmark::DoNotOptimize(grid);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(ReadHistory)->Arg(1)->Arg(3500)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillTable)->Arg(1)->Arg(3500)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(Exclusions)->Arg(1)->Arg(3500)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholePipeline)->Arg(1)->Arg(3500)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  for (int draws : {1, 3500, 32767}) std::filesystem::remove(HistoryFile(draws), ignored);
  return 0;
}
