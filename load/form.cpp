#include "load/form.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <new>
#include <stdexcept>

#include "common/failure.h"
#include "common/visible_text.h"
#include "exclusion/exclusion_columns.h"
#include "exclusion/formulas.h"
#include "exclusion/number.h"
#include "history/history.h"
#include "table/columns.h"
#include "texts/file_words.h"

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

namespace {

// Whether a formula reads the drawn red (1 to 6).
bool ReadByAFormula(int red) {
  for (int slot = 1; slot <= exclusion::SlotTable::kSlots; ++slot) {
    for (const exclusion::Term& term : exclusion::FormulaOf(slot).terms) {
      if (term.part != exclusion::Part::Constant && term.operand == table::kFirstDrawnRedCol + red - 1) return true;
    }
  }
  return false;
}

// The red, 1 to 6 as drawn, whose number is the largest of those of its row
// that the formulas read: the one an overflow of the row's arithmetic is to
// blame on. The ascending reds are two-digit texts, too small to overflow.
int LargestRed(const table::Grid& grid, int row) {
  int largest = 1;
  double largestSize = -1;
  for (int red = 1; red <= 6; ++red) {
    if (!ReadByAFormula(red)) continue;
    double size = 0;
    try {
      size = std::fabs(exclusion::NumberFromText(grid.TextMatrix(row, table::kFirstDrawnRedCol + red - 1)));
    } catch (const common::Failure&) {
      // Too large even to read.
      return red;
    }
    if (size > largestSize) largest = red, largestSize = size;
  }
  return largest;
}

// The failure's detail, after its kind's phrase, in the text given.
std::string_view DetailOf(std::string_view message, common::FailureKind kind) {
  message.remove_prefix(std::min(message.size(), common::Phrase(kind).size()));
  if (message.starts_with("：")) message.remove_prefix(std::string_view("：").size());
  return message;
}

// Ends the load with a failure whose detail, made by `detail` from the
// file's path, names it: written on standard error, the path shows every
// control character as its picture, as a missing file's failure shows it.
template <typename Detail>
[[noreturn]] void FailNaming(common::FailureKind kind, const std::string& path, Detail detail) {
  throw common::Failure(kind, detail(path),
                        common::WrittenText(detail(common::WrittenText(path)), common::KeptControls::LineFeeds));
}

// Ends the load with the failure of reading the history file, told in the
// user's terms: what to do about a file that cannot be opened or is too
// large, and the file of too many draws. A missing file's failure says it.
[[noreturn]] void FileInUsersTerms(const common::Failure& failure, const std::string& path) {
  const common::FailureKind kind = failure.kind();
  if (kind == common::FailureKind::Overflow) {
    FailNaming(kind, path, [](std::string_view file) { return texts::TooManyDrawsDetail(file, history::LineList::kMaxEntries); });
  }
  const std::string remedy = kind == common::FailureKind::FileOpen       ? texts::CannotOpenRemedy()
                             : kind == common::FailureKind::FileTooLarge ? texts::TooLargeRemedy()
                                                                         : std::string();
  if (remedy.empty()) throw failure;
  throw common::Failure(kind, std::string(DetailOf(failure.what(), kind)) + remedy,
                        std::string(DetailOf(failure.written(), kind)) + remedy);
}

// Ends the load with the failure of a step, told in the user's terms where
// it arose on a line or on an empty history: its kind first, then the file,
// the line as an editor counts it, what is wrong and what to do.
[[noreturn]] void InUsersTerms(const common::Failure& failure, const std::string& path, const FormData& form) {
  const history::LineList& lines = form.HistoryLines;
  const common::FailureKind kind = failure.kind();
  if (lines.Count() == 0 && kind == common::FailureKind::SubscriptOutOfRange) {
    FailNaming(kind, path, texts::EmptyHistoryDetail);
  }
  const int row = failure.row();
  if (row < 1 || row > lines.Count()) throw failure;
  const int line = history::FileLineCounter(lines).LineOf(row);
  const std::string_view text = lines[row];
  if (text.empty()) FailNaming(kind, path, [&](std::string_view file) { return texts::SpacesLineDetail(file, line); });
  if (kind == common::FailureKind::InvalidCell) {
    FailNaming(kind, path, [&](std::string_view file) { return texts::TooManyFieldsDetail(file, line, text); });
  }
  if (kind == common::FailureKind::Overflow) {
    const int red = LargestRed(form.MainGrid, row);
    const std::string_view field = form.MainGrid.TextMatrix(row, table::kFirstDrawnRedCol + red - 1);
    FailNaming(kind, path, [&](std::string_view file) {
      return texts::OverflowDetail(file, line, red, field, DetailOf(failure.what(), kind));
    });
  }
  throw failure;
}

}  // namespace

FormData OnFormLoad(const std::string& programDir, const table::WindowMetrics& window) {
  // Whatever else stops the load is told as the program's own failure, so
  // that it reaches the one place that shows the message box.
  try {
    FormData form;
    const std::string path = history::HistoryPath(programDir);
    try {
      form.HistoryLines = history::LoadHistory(path, &form.SourceModified);
    } catch (const common::Failure& failure) {
      FileInUsersTerms(failure, path);
    }
    form.SourcePath = path;
    try {
      // The lines are checked on the fill's split of them.
      checks::LineChecker checker(form.HistoryLines.Count());
      table::FillDrawTable(form.MainGrid, form.HistoryLines, window, &checker);
      exclusion::ShowExclusions(form.MainGrid, form.HistoryLines, form.ExclusionTable);
      form.Checks = checker.Finish(form.HistoryLines);
    } catch (const common::Failure& failure) {
      InUsersTerms(failure, path, form);
    }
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
