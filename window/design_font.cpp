#include "window/design_font.h"

namespace window {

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

}  // namespace window
