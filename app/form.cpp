/*
 * Builds the whole form in one call: the history first, then the grid filled from it, then the
 * exclusions worked out from both, so the order is fixed.
 */
#include "app/form.h"

#include "exclusion/exclusion_columns.h"
#include "history/history.h"

namespace app {

table::WindowMetrics DesignMetrics() {
  // Metrics count 15 units to a pixel, which GridView::Pixels divides out again.
  const float width = static_cast<float>(kClientWidth) * 15.0f;
  const float height = static_cast<float>(kClientHeight) * 15.0f;
  return {0.0f, 0.0f, width + 2 * kFrameSide, height + kFrameTop + kFrameBottom};
}

FormData OnFormLoad(const std::string& programDir, const table::WindowMetrics& window) {
  FormData form;
  form.HistoryLines = history::LoadHistory(history::HistoryPath(programDir));
  table::FillDrawTable(form.MainGrid, form.HistoryLines, window);
  exclusion::ShowExclusions(form.MainGrid, form.HistoryLines, form.ExclusionTable);
  return form;
}

}  // namespace app
