/*
 * Waits for the load's result and gives one of three endings: a line on standard error, a modal
 * box or the event loop. Each path ends the start-up guard before it returns.
 */
#include "window/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "common/failure.h"
#include "common/title.h"
#include "startup/start_up_guard.h"
#include "window/frm_main.h"

namespace window {

FailureOutlet FailureOutletOfPlatform() {
  const QString platform = QGuiApplication::platformName();
  // A message box on these platforms would wait in exec() for a click that nobody can make.
  return platform == u"offscreen" || platform == u"minimal" ? FailureOutlet::StandardError : FailureOutlet::MessageBox;
}

int RunProgram(std::future<load::FormData> loading, FailureOutlet outlet) {
  startup::NoteToolkitStarted();
  startup::FitPaintThreadsToLimits();
  frmMain form;
  try {
    // get() blocks until the load is done and rethrows its failure here; it empties the future, so
    // it can be called only once.
    form.ShowForm(loading.get());
  } catch (const common::Failure& failure) {
    if (outlet == FailureOutlet::StandardError) {
      startup::EndGuard(false);
      std::fprintf(stderr, "%s：%s\n", common::kWindowTitle, failure.written().c_str());
      return 1;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(common::kWindowTitle), QString::fromUtf8(failure.what()),
                    QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    startup::WatchFirstPaint watch(box);
    box.exec();
    startup::EndGuard(true);
    return 1;
  }
  // Set up before show(), so that the watch is in place when the first paint comes.
  startup::WatchFirstPaint watch(form);
  form.show();
  const int status = QApplication::exec();
  // Closed before it was painted, as a window kept covered may be.
  startup::EndGuard(true);
  return status;
}

}  // namespace window
