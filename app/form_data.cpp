#include "app/form_data.h"

namespace app {

void LoadHistory(FormData& data, const std::string& programDir) {
  data.HistoryLines = history::LoadHistory(history::HistoryPath(programDir));
}

void FillDrawTable(FormData& data, const table::WindowMetrics& window) {
  table::FillDrawTable(data.MainGrid, data.HistoryLines, window);
}

void ShowExclusions(FormData& data) { exclusion::ShowExclusions(data.MainGrid, data.HistoryLines, data.ExclusionTable); }

FormData LoadForm(const std::string& programDir, const table::WindowMetrics& window) {
  FormData data;
  LoadHistory(data, programDir);
  FillDrawTable(data, window);
  ShowExclusions(data);
  return data;
}

}  // namespace app
