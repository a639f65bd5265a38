#include "window/frm_main.h"

#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <utility>

#include "common/title.h"
#include "window/design_font.h"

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
  setWindowIcon(ProgramIcon());
  setAccessibleName(QString::fromUtf8(common::kWindowTitle));
  resize(load::kClientWidth, load::kClientHeight);
  view_.setFont(DesignFont());
}

void frmMain::ShowForm(load::FormData form) { model_.SetForm(std::move(form)); }

}  // namespace window
