#pragma once

#include <fstream>
#include <string>

#include "app/form.h"
#include "temp_dir.h"

namespace testing_support {

// The two draws that the program's own description works through: draw 1's
// exclusions 01 12 12 15 12 (slots 1 to 5) meet draw 2's blue 12 three times.
inline constexpr const char* kWorkedExample = "2008131 27 05 19 31 12 22 09\r\n2008132 05 12 19 22 27 31 12\r\n";

// The window's load of a history, from a folder of the test's own.
inline app::FormData LoadOf(const std::string& history) {
  const TempDir dir;
  std::ofstream(dir.path() / "HisData.txt", std::ios::binary) << history;
  return app::OnFormLoad(dir.path().string(), app::DesignMetrics());
}

}  // namespace testing_support
