#include "app/frm_main.h"

#include <QFont>
#include <utility>

namespace app {

namespace {

// The grid's design-time font: SimSun 9 pt, else a Song-style CJK font.
QFont DesignFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                    QStringLiteral("Noto Serif CJK SC")});
  font.setPointSize(9);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

frmMain::frmMain() : view_(model_, this) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  setAccessibleName(QString::fromUtf8(kWindowTitle));
  resize(kClientWidth, kClientHeight);
  view_.setFont(DesignFont());
}

void frmMain::ShowForm(FormData form) { model_.SetForm(std::move(form)); }

}  // namespace app
