#include <QApplication>
#include <QFile>
#include <future>
#include <optional>
#include <string>

#include "app/form_data.h"
#include "app/frm_main.h"

int main(int argc, char* argv[]) {
  // The history's load starts first, to run while the toolkit starts and
  // builds the window. Its folder is the executable's, links resolved, as
  // the toolkit too would name it; the toolkit is asked only where the
  // system does not tell, and the load then starts once it has answered.
  const std::optional<std::string> programDir = app::ExecutableDir();
  std::future<app::FormData> loading;
  if (programDir) loading = app::StartLoad(*programDir, app::frmMain::DesignMetrics());
  QApplication application(argc, argv);
  if (!programDir) {
    // The folder in the file system's own encoding, as open() takes it.
    return app::RunProgram(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
  }
  return app::RunProgram(*programDir, std::move(loading));
}
