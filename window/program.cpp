#include "window/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>

#include "common/failure.h"
#include "common/title.h"
#include "startup/start_up_guard.h"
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
  return platform == u"offscreen" || platform == u"minimal" ? FailureOutlet::StandardError : FailureOutlet::MessageBox;
}

int RunProgram(std::future<load::FormData> loading, FailureOutlet outlet) {
  startup::NoteToolkitStarted();
  startup::FitPaintThreadsToLimits();
  frmMain form;
  try {
    form.ShowForm(loading.get());
  } catch (const common::Failure& failure) {
    if (outlet == FailureOutlet::StandardError) {
      startup::EndGuard(false);
      std::fprintf(stderr, "%s：%s\n", common::kWindowTitle, failure.written().c_str());
      return 1;
    }
    FailureBox box(QString::fromUtf8(common::kWindowTitle), QString::fromUtf8(failure.what()));
    startup::WatchFirstPaint watch(box);
    box.exec();
    startup::EndGuard(true);
    return 1;
  }
  startup::WatchFirstPaint watch(form);
  form.show();
  const int status = QApplication::exec();
  // Closed before it was painted, as a window kept covered may be.
  startup::EndGuard(true);
  return status;
}

}  // namespace window
