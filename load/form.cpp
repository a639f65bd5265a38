#include "load/form.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "common/failure.h"
#include "exclusion/exclusion_columns.h"
#include "history/history.h"

namespace load {

table::WindowMetrics DesignMetrics() {
  const float width = static_cast<float>(kClientWidth) * 15.0f;
  const float height = static_cast<float>(kClientHeight) * 15.0f;
  return {0.0f, 0.0f, width + 2 * kFrameSide, height + kFrameTop + kFrameBottom};
}

const exclusion::ExclusionRecords& FormData::Records() const {
  if (!records_) records_ = exclusion::RecordExclusions(ExclusionTable);
  return *records_;
}

FormData OnFormLoad(const std::string& programDir, const table::WindowMetrics& window) {
  // Whatever else stops the load is told as the program's own failure, so
  // that it reaches the one place that shows the message box.
  try {
    FormData form;
    form.HistoryLines = history::LoadHistory(history::HistoryPath(programDir));
    // The lines are checked on the fill's split of them.
    checks::LineChecker checker(form.HistoryLines.Count());
    table::FillDrawTable(form.MainGrid, form.HistoryLines, window, &checker);
    exclusion::ShowExclusions(form.MainGrid, form.HistoryLines, form.ExclusionTable);
    form.Checks = checker.Finish(form.HistoryLines);
    return form;
  } catch (const common::Failure&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw common::Failure(common::FailureKind::OutOfMemory, "读入历史记录所需的内存不够");
  } catch (const std::length_error&) {
    throw common::Failure(common::FailureKind::OutOfMemory, "读入历史记录所需的内存不够");
  } catch (const std::exception& error) {
    throw common::Failure(common::FailureKind::Internal, error.what());
  }
}

}  // namespace load
