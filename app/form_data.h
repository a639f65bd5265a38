#pragma once

#include <future>
#include <optional>
#include <string>

#include "exclusion/exclusions.h"
#include "history/history.h"
#include "table/draw_table.h"
#include "table/grid.h"

namespace app {

// What the window's load makes: the history, the table and its exclusions.
// Plain data, built without the toolkit, so that it can be built on any
// thread.
struct FormData {
  history::HistoryLines HistoryLines;
  exclusion::ExclusionTable ExclusionTable;
  table::Grid MainGrid;
};

// The load's three steps: the history from programDir's HisData.txt, the
// draw table for a window of the given metrics, and the exclusions.
void LoadHistory(FormData& data, const std::string& programDir);
void FillDrawTable(FormData& data, const table::WindowMetrics& window);
void ShowExclusions(FormData& data);

// All three, in order, into a new FormData.
FormData LoadForm(const std::string& programDir, const table::WindowMetrics& window);

// LoadForm on a thread of its own; its failure comes back by the future.
// The thread takes the user's locale (the environment's, as the toolkit sets
// it for the program) as a locale of its own, for the system's reasons in
// its messages: the global one may be set meanwhile.
std::future<FormData> StartLoad(std::string programDir, table::WindowMetrics window);

// The folder of the running executable, with every link resolved, as the
// system names it; none where the system does not tell it.
std::optional<std::string> ExecutableDir();

}  // namespace app
