#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "exclusion/record.h"
#include "exclusion/slot_table.h"
#include "history/line_list.h"
#include "table/draw_table.h"
#include "table/grid.h"
#include "checks/history_checks.h"

namespace load {

// The window's client size at design time, in pixels: 9,600 by 6,750 twips.
inline constexpr int kClientWidth = 640, kClientHeight = 450;

// The frame a window gets around its client area, in twips: the grid's
// placement is taken from the outer size, which the window system tells only
// once the window is shown.
inline constexpr float kFrameSide = 60, kFrameBottom = 60, kFrameTop = 390;

// The metrics of the window at its design size, with the frame it will have.
table::WindowMetrics DesignMetrics();

// What the window's load makes and the window then shows: the history, the
// draw table with its exclusion columns, and the exclusion table. Plain
// data, built without the toolkit, on any thread.
struct FormData {
  history::LineList HistoryLines;
  table::Grid MainGrid;
  exclusion::SlotTable ExclusionTable;
  // Where the history's lines are no well-formed draws or out of order.
  checks::HistoryChecks Checks;
  // The history file shown, and when it was last changed (seconds since
  // 1970-01-01 UTC).
  std::string SourcePath;
  std::int64_t SourceModified = 0;

  // Each exclusion column's record, taken from the exclusion table the first
  // time it is asked for: only the tooltips tell the records, and the window
  // opens without them. Asked for on one thread at a time.
  const exclusion::ExclusionRecords& Records() const;

 private:
  mutable std::optional<exclusion::ExclusionRecords> records_;
};

// The window's load, its three steps in order: LoadHistory reads
// programDir's HisData.txt, FillDrawTable fills the draw table for a window
// of the given metrics, and ShowExclusions computes and shows the
// exclusions; the history's lines are checked on the way. The first failure
// ends it; whatever stops it is a common::Failure (running out of memory is
// OutOfMemory).
FormData OnFormLoad(const std::string& programDir, const table::WindowMetrics& window);

}  // namespace load
