#pragma once

#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "load/form.h"
#include "history/line_list.h"
#include "temp_dir.h"

namespace testing_support {

// The two draws that the program's own description works through: draw 1's
// exclusions 01 12 12 15 12 (slots 1 to 5) meet draw 2's blue 12 three times.
inline constexpr std::string_view kFirstDraw = "2008131 27 05 19 31 12 22 09";
inline constexpr std::string_view kSecondDraw = "2008132 05 12 19 22 27 31 12";
inline const std::string kWorkedExample = std::string(kFirstDraw) + "\r\n" + std::string(kSecondDraw) + "\r\n";

// A history of the given entries, as the loader would keep them.
inline history::LineList HistoryOf(std::initializer_list<std::string_view> entries) {
  history::LineList lines;
  for (const std::string_view entry : entries) lines.Add(entry);
  return lines;
}

// The window's load of a history, from a folder of the test's own.
inline load::FormData LoadOf(const std::string& history) {
  const TempDir dir;
  std::ofstream(dir.path() / "HisData.txt", std::ios::binary) << history;
  return load::OnFormLoad(dir.path().string(), load::DesignMetrics());
}

}  // namespace testing_support
