#include <QApplication>
#include <QFile>

#include "app/frm_main.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The folder in the file system's own encoding, as open() takes it.
  return app::RunProgram(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString());
}
