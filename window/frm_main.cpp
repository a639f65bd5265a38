#include "window/frm_main.h"

#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <utility>

#include "common/title.h"
#include "faces/design_font.h"

namespace window {

namespace {

// The program's icon, the desktop entry's, in every size built in.
// Each read as the PNG it is: a reader that may find the format itself
// loads every image plugin of the system to ask it first.
QIcon ProgramIcon() {
  QIcon icon;
  for (const QFileInfo& size : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
    QImageReader png(size.filePath(), "png");
    png.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(png.read()));
  }
  return icon;
}

}  // namespace

frmMain::frmMain() : view_(model_, this) {
  setWindowTitle(QString::fromUtf8(common::kWindowTitle));
  setAccessibleName(QString::fromUtf8(common::kWindowTitle));
  resize(load::kClientWidth, load::kClientHeight);
  view_.setFont(faces::DesignFont());
}

// The icon once the window has painted for the first time: the table is
// what the window is opened for, and decoding the icon would come first.
bool frmMain::event(QEvent* event) {
  if (event->type() == QEvent::Paint && !iconSet_) {
    iconSet_ = true;
    QTimer::singleShot(0, this, [this] { setWindowIcon(ProgramIcon()); });
  }
  return QWidget::event(event);
}

void frmMain::ShowForm(load::FormData form) { model_.SetForm(std::move(form)); }

}  // namespace window
