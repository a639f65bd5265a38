#include <QApplication>

#include "app/program.h"
#include "app/start_load.h"

int main(int argc, char* argv[]) {
  // The history's load starts first, to run while the toolkit starts and
  // builds the window.
  std::future<app::FormData> loading = app::StartLoad();
  QApplication application(argc, argv);
  return app::RunProgram(std::move(loading));
}
