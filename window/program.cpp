#include "window/program.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "common/failure.h"
#include "common/title.h"
#include "faces/design_font.h"
#include "platform/standard_error_text.h"
#include "window/frm_main.h"

namespace window {

namespace {

constexpr QChar kBreak = u'\u200B', kJoin = u'\u2060';

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// The message box of a failure, its paths broken only at a separator: what
// it copies and tells a screen reader is the message as written.
class FailureBox : public QMessageBox {
 public:
  FailureBox(const QString& title, const QString& message)
      : QMessageBox(QMessageBox::Critical, title, BrokenAtSeparators(message), QMessageBox::Ok) {
    button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setAccessibleName(message);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QMessageBox::keyPressEvent(event);
    if (!event->matches(QKeySequence::Copy)) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    QString copied = clipboard->text();
    if (copied.contains(kBreak) || copied.contains(kJoin)) clipboard->setText(copied.remove(kBreak).remove(kJoin));
  }
};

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

QString BrokenAtSeparators(const QString& message) {
  QString shown;
  shown.reserve(message.size() * 2);
  qsizetype start = 0;
  // A path runs to the end of its line or to a full-width colon.
  while (start <= message.size()) {
    qsizetype end = start;
    while (end < message.size() && message[end] != u'\n' && message[end] != u'：') ++end;
    const QStringView part = QStringView(message).mid(start, end - start);
    if (std::any_of(part.begin(), part.end(), IsSeparator)) {
      for (qsizetype i = 0; i < part.size(); ++i) {
        shown += part[i];
        if (i + 1 == part.size() || part[i].isHighSurrogate()) continue;
        shown += IsSeparator(part[i]) ? kBreak : kJoin;
      }
    } else {
      shown += part;
    }
    if (end < message.size()) shown += message[end];
    start = end + 1;
  }
  return shown;
}

FailureOutlet FailureOutletOfPlatform() {
  const QString platform = QGuiApplication::platformName();
  // A message box on these platforms would wait in exec() for a click that nobody can make.
  return platform == u"offscreen" || platform == u"minimal" ? FailureOutlet::StandardError : FailureOutlet::MessageBox;
}

int RunProgram(std::future<load::FormData> loading, FailureOutlet outlet, StepTold told) {
  if (!told) told = [](StartStep) {};
  frmMain form;
  told(StartStep::kWindowBuilt);
  const QString title = QString::fromUtf8(common::kWindowTitle);
  // Each face is asked only where its text is drawn: loading the box's face
  // beside a window that never shows it would cost every start.
  const auto* table = form.findChild<QAbstractItemView*>();
  if (!faces::DrawsText(table ? table->font() : form.font(), title)) told(StartStep::kTextNotDrawn);
  try {
    form.ShowForm(loading.get());
  } catch (const common::Failure& failure) {
    if (outlet == FailureOutlet::StandardError) {
      told(StartStep::kToldOnStandardError);
      const std::string line = std::string(common::kWindowTitle) + "：" + failure.written() + "\n";
      std::fputs(platform::InLocaleCharset(line).c_str(), stderr);
      return 1;
    }
    if (!faces::DrawsText(QApplication::font(), title)) told(StartStep::kTextNotDrawn);
    FailureBox box(title, QString::fromUtf8(failure.what()));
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
