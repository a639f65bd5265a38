#include "app/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "app/frm_main.h"
#include "common/failure.h"

namespace app {

int RunProgram(std::future<FormData> loading) {
  frmMain window;
  try {
    window.ShowForm(loading.get());
  } catch (const common::Failure& failure) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kWindowTitle), QString::fromUtf8(failure.what()),
                    QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
    return 1;
  }
  window.show();
  return QApplication::exec();
}

}  // namespace app
