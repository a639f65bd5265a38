// Runs the window's load as the program does, from a HisData.txt on disk
// that holds the input: opening and reading the file, the draw table, the
// exclusions and their marking. Every input must end in a finished table or
// in a Failure; the finished table must hold what the program promises, and
// what the plain twins of its rules make of the same lines.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/failure.h"
#include "fuzz/plain_twins.h"
#include "history/history.h"
#include "history/text_decoding.h"
#include "load/form.h"
#include "table/columns.h"
#include "checks/history_checks.h"
#include "words/table_words.h"

namespace {

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
  }
}

void CheckFinished(const load::FormData& form) {
  const table::Grid& grid = form.MainGrid;
  const int draws = form.HistoryLines.Count();
  Require(grid.Rows() == draws + 1, "one row per draw and a header row");
  Require(grid.Cols() == 19, "19 columns");
  Require(grid.FixedRows() == 1 && grid.FixedCols() == 1, "fixed header row and issue column");
  Require(grid.TopRow() == draws, "scrolled to the last draw");
  for (int b = 1; b <= draws; ++b) {
    for (int c = 1; c <= 5; ++c) {
      const std::string_view text = form.ExclusionTable.Text(b, c);
      Require(text.size() == 2 && text >= "01" && text <= "16", "exclusions are 01 to 16");
      Require(grid.TextMatrix(b, table::ExclusionCol(c)) == text, "slot c is in its exclusion column");
      const bool marked = grid.CellForeColor(b, table::ExclusionCol(c)) == table::Color::Red;
      const bool matches = b < draws && grid.TextMatrix(b + 1, table::kBlueCol) == text;
      Require(marked == matches, "marked exactly where the next blue equals the exclusion");
      Require(form.ExclusionTable.Failed(b, c) == matches, "failed exactly where marked");
    }
  }
}

// The load checks the lines on the draw table's split of them: it must come
// to what checking them on their own does.
void CheckLineChecks(const load::FormData& form) {
  const checks::HistoryChecks alone = checks::CheckHistory(form.HistoryLines);
  const checks::HistoryChecks& loaded = form.Checks;
  Require(loaded.draws == alone.draws && loaded.newestFirst == alone.newestFirst, "the file's order as checked alone");
  Require(loaded.latestRow == alone.latestRow && loaded.latestLine == alone.latestLine, "the latest draw as checked alone");
  Require(loaded.latestRow >= 0 && loaded.latestRow <= loaded.draws, "the latest draw is a draw's row");
  const auto sameFlag = [](const checks::LineFlag& left, const checks::LineFlag& right) {
    return left.row == right.row && left.line == right.line && left.fault == right.fault && left.field == right.field &&
           left.missing == right.missing;
  };
  Require(std::equal(loaded.flags.begin(), loaded.flags.end(), alone.flags.begin(), alone.flags.end(), sameFlag),
          "the lines' flags as checked alone");
  const auto notAfter = [](const checks::LineFlag& left, const checks::LineFlag& right) { return left.row >= right.row; };
  Require(std::adjacent_find(loaded.flags.begin(), loaded.flags.end(), notAfter) == loaded.flags.end(),
          "at most one flag a row, in ascending rows");
  for (const checks::LineFlag& flag : loaded.flags) {
    Require(flag.row >= 1 && flag.row <= loaded.draws, "a flag is on a draw's row");
    Require(flag.fault != checks::LineFault::SwappedWithPrevious || flag.row > 1, "a swap has a row before it");
  }
}

// What the table tells of its first rows, its last and their copy is told
// without failing, whatever the lines hold: each text is well-formed UTF-8.
void CheckTold(const load::FormData& form) {
  const table::Grid& grid = form.MainGrid;
  const int draws = form.HistoryLines.Count();
  const auto wellFormed = [](const std::string& text) { return history::IsUtf8(text); };
  for (int row : {0, 1, 2, draws}) {
    if (row > draws) continue;
    for (int col = 0; col < grid.Cols(); ++col) {
      Require(wellFormed(words::CellText(form, row, col)), "a cell's text is UTF-8");
      Require(wellFormed(words::CellToolTip(form, row, col)), "a tooltip is UTF-8");
      Require(wellFormed(words::CellDescription(form, row, col)), "a description is UTF-8");
    }
  }
  const words::CellBlock whole{1, 1, std::min(draws, 3), grid.Cols() - 1};
  Require(wellFormed(words::CopyText(form, {&whole, 1})), "a copy is UTF-8");
  Require(wellFormed(words::CopyHtml(form, {&whole, 1})), "an HTML copy is UTF-8");
}

// The table, cell by cell and colour by colour, is what the fill and the
// formulas written plainly make of the history's lines.
void CheckPlain(const load::FormData& form) {
  Require(fuzz::PlainDifference(form.HistoryLines, form.MainGrid).empty(), "every cell as the plain rules make it");
}

// A folder of this process's own for HisData.txt, in memory where there is
// /dev/shm, removed at exit. Its name outlives every static, for the exit
// handler.
const std::string& Folder() {
  static const std::string* const folder = [] {
    auto* name = new std::string((access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                 std::string("/history_fuzzer.XXXXXX"));
    Require(mkdtemp(name->data()) != nullptr, "a folder for HisData.txt");
    return name;
  }();
  static const bool removedAtExit = std::atexit([] {
    unlink(history::HistoryPath(*folder).c_str());
    rmdir(folder->c_str());
  }) == 0;
  (void)removedAtExit;
  return *folder;
}

void WriteHistory(const std::uint8_t* data, std::size_t size) {
  const int fd = open(history::HistoryPath(Folder()).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Require(fd >= 0, "HisData.txt can be written");
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = write(fd, data + done, size - done);
    Require(n > 0, "HisData.txt takes the input");
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

// A load that failed after reading the history failed where the plain
// rules fail, and in the same kind.
void CheckPlainFailure(const common::Failure& failure) {
  history::LineList lines;
  try {
    lines = history::LoadHistory(history::HistoryPath(Folder()));
  } catch (const common::Failure&) {
    return;
  }
  const std::optional<common::FailureKind> plain = fuzz::PlainFailure(lines);
  Require(plain.has_value(), "the plain rules fail too");
  Require(*plain == failure.kind(), "the plain rules fail in the same kind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteHistory(data, size);
  try {
    const load::FormData form = load::OnFormLoad(Folder(), load::DesignMetrics());
    CheckFinished(form);
    CheckLineChecks(form);
    CheckTold(form);
    CheckPlain(form);
  } catch (const common::Failure& failure) {
    Require(failure.what()[0] != '\0', "a failure has a message");
    CheckPlainFailure(failure);
    Require(history::IsUtf8(failure.what()), "a failure's message is UTF-8");
  }
  return 0;
}
