/*
 * Shows either the loaded table or a box naming the load's failure, and turns the outcome into an
 * exit status.
 */
#include "app/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "app/display.h"
#include "app/frm_main.h"
#include "common/failure.h"

namespace app {

int RunProgram(std::future<FormData> loading) {
  frmMain window;
  try {
    // get() waits for the load to end and rethrows its failure here, while the window is still
    // hidden, so a failed load shows only the box.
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

std::optional<std::string> NoDisplay() {
  if (DisplayNamed()) return std::nullopt;
  return std::string(kWindowTitle) + "：没有可显示窗口的显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）";
}

}  // namespace app
