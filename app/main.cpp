#include <QApplication>
#include <cstdio>

#include "app/program.h"
#include "app/start_load.h"

int main(int argc, char* argv[]) {
  if (const std::optional<std::string> reason = app::MissingDisplayReason()) {
    std::fprintf(stderr, "%s\n", reason->c_str());
    return 1;
  }
  // The history's load is started first and begins once the toolkit has
  // started (RunProgram lets it), to run while the window is built; the
  // guard stands before the toolkit starts, which may abort or hang where
  // the display or the system's resources fail it.
  std::future<app::FormData> loading = app::GuardStartUp(app::StartLoad());
  QApplication application(argc, argv);
  return app::RunProgram(std::move(loading));
}
