/*
 * Splits the load into steps that share one FormData, and runs them in order on a thread of its
 * own. The history must come first, since the later steps read it.
 */
#include "app/form_data.h"

#include <limits.h>
#include <locale.h>
#include <unistd.h>

#include <utility>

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

std::future<FormData> StartLoad(std::string programDir, table::WindowMetrics window) {
  return std::async(std::launch::async, [programDir = std::move(programDir), window] {
    const locale_t user = newlocale(LC_ALL_MASK, "", locale_t{});
    if (user) uselocale(user);
    // Runs when the load returns or throws; the thread must leave the locale before it is freed.
    // Without a locale of its own, it stays on the global one.
    struct Restore {
      locale_t user;
      ~Restore() {
        if (!user) return;
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(user);
      }
    } restore{user};
    return LoadForm(programDir, window);
  });
}

std::optional<std::string> ExecutableDir() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // readlink adds no terminator and cuts silently, so a full buffer may hold only part of the
  // path.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path || path[0] != '/') return std::nullopt;
  const std::string_view file(path, static_cast<std::size_t>(length));
  const std::size_t slash = file.rfind('/');
  // "/opt/a/run" gives "/opt/a"; "/run" gives "/", not an empty text.
  return std::string(file.substr(0, slash == 0 ? 1 : slash));
}

}  // namespace app
