#include "window/program.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "common/failure.h"
#include "common/title.h"
#include "faces/design_font.h"
#include "platform/standard_error_text.h"
#include "window/frm_main.h"

namespace window {

namespace {

using common::StartStep;

// Tells when the widget is shown, and when its first paint is done, with
// the threads the paint started, and the display has taken what it drew.
class FirstPaintTold : public QObject {
 public:
  FirstPaintTold(QWidget& widget, const StepTold& told) : told_(told) { widget.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      told_(StartStep::kShown);
    } else if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        QGuiApplication::sync();
        told_(StartStep::kPainted);
      });
    }
    return false;
  }

 private:
  const StepTold& told_;
};

}  // namespace

FailureOutlet FailureOutletOfPlatform() {
  const QString platform = QGuiApplication::platformName();
  return platform == u"offscreen" || platform == u"minimal" ? FailureOutlet::StandardError : FailureOutlet::MessageBox;
}

int RunProgram(std::future<load::FormData> loading, FailureOutlet outlet, StepTold told) {
  if (!told) told = [](StartStep) {};
  frmMain form;
  told(StartStep::kWindowBuilt);
  const QString title = QString::fromUtf8(common::kWindowTitle);
  const auto* table = form.findChild<QAbstractItemView*>();
  if (!faces::DrawsText(table ? table->font() : form.font(), title) || !faces::DrawsText(QApplication::font(), title))
    told(StartStep::kTextNotDrawn);
  try {
    form.ShowForm(loading.get());
  } catch (const common::Failure& failure) {
    if (outlet == FailureOutlet::StandardError) {
      told(StartStep::kToldOnStandardError);
      const std::string line = std::string(common::kWindowTitle) + "：" + failure.written() + "\n";
      std::fputs(platform::InLocaleCharset(line).c_str(), stderr);
      return 1;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(common::kWindowTitle), QString::fromUtf8(failure.what()),
                    QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    FirstPaintTold watch(box, told);
    box.exec();
    told(StartStep::kEventLoopEnded);
    return 1;
  }
  FirstPaintTold watch(form, told);
  form.show();
  const int status = QApplication::exec();
  told(StartStep::kEventLoopEnded);
  return status;
}

}  // namespace window
