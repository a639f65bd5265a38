#include "app/frm_main.h"

#include <QDir>
#include <QFont>
#include <QIcon>
#include <utility>

namespace app {

namespace {

// The grid's design-time font: SimSun 9 pt, else a Song-style CJK font.
// At 9 points a Song face is drawn as it is meant to be on screen: fully
// hinted, each stroke whole pixels of the cell's colour, not antialiased
// into pale tints.
QFont DesignFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                    QStringLiteral("Noto Serif CJK SC")});
  font.setPointSize(9);
  font.setWeight(QFont::Normal);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// The program's icon, the desktop entry's, in every size built in.
QIcon ProgramIcon() {
  QIcon icon;
  for (const QFileInfo& size : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) icon.addFile(size.filePath());
  return icon;
}

}  // namespace

frmMain::frmMain() : view_(model_, this) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  setWindowIcon(ProgramIcon());
  setAccessibleName(QString::fromUtf8(kWindowTitle));
  resize(kClientWidth, kClientHeight);
  view_.setFont(DesignFont());
}

void frmMain::ShowForm(FormData form) { model_.SetForm(std::move(form)); }

}  // namespace app
