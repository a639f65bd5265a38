#include "faces/design_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/face_bitmaps.h"

namespace faces {

namespace {

// A big-endian number of `bytes` bytes at `at` in `table`, or nothing where
// the table is shorter: a font file may be cut or wrong.
std::optional<std::uint32_t> Number(const QByteArray& table, qsizetype at, int bytes) {
  if (at < 0 || at + bytes > table.size()) return std::nullopt;
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<std::uint8_t>(table[at + i]);
  return value;
}

// Whether the embedded bitmap table `eblc` (the font's "EBLC") holds a
// strike of `pixels` pixels with a bitmap for each of `glyphs`. A strike
// lists its glyphs in ranges, each range an index subtable: a glyph in one
// of its ranges has a bitmap drawn for that size.
bool HasStrike(const QByteArray& eblc, int pixels, const QList<quint32>& glyphs) {
  // The header: version, then the number of strikes, each described in 48
  // bytes.
  const auto strikes = Number(eblc, 4, 4);
  if (!strikes) return false;
  for (std::uint32_t strike = 0; strike < *strikes; ++strike) {
    const qsizetype size = 8 + 48 * static_cast<qsizetype>(strike);
    const auto ppem = Number(eblc, size + 45, 1);
    const auto ranges = Number(eblc, size, 4), rangeCount = Number(eblc, size + 8, 4);
    if (!ppem || !ranges || !rangeCount) return false;
    if (static_cast<int>(*ppem) != pixels) continue;
    bool all = true;
    for (quint32 glyph : glyphs) {
      bool found = false;
      for (std::uint32_t range = 0; range < *rangeCount && !found; ++range) {
        const qsizetype at = *ranges + 8 * static_cast<qsizetype>(range);
        const auto first = Number(eblc, at, 2), last = Number(eblc, at + 2, 2);
        if (!first || !last) return false;
        found = glyph != 0 && *first <= glyph && glyph <= *last;
      }
      all = all && found;
    }
    if (all) return true;
  }
  return false;
}

// The pixels the table's text is drawn at on the screen the window opens
// on: at a device pixel ratio of 2, twice the font's own.
int DevicePixels(const QFont& font) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double ratio = screen ? screen->devicePixelRatio() : 1.0;
  return static_cast<int>(std::lround(QFontInfo(font).pixelSize() * ratio));
}

}  // namespace

bool HasBitmapsAt(const QFont& font, int pixels) {
  // The face Qt draws the font's digits in, the first of the families that
  // is installed; FreeType's own view of its strikes is not exposed, but the
  // table that lists them is, on every platform.
  const QRawFont face = QRawFont::fromFont(font);
  if (!face.isValid()) return false;
  return HasStrike(face.fontTable("EBLC"), pixels, face.glyphIndexesForString(QStringLiteral("0123456789")));
}

// The grid's design-time font: SimSun 9 pt, else a Song-style CJK font.
// Where the face holds bitmaps drawn for its size on screen (SimSun and AR
// PL UMing at 12 pixels do) and the system draws them, they are what is
// drawn: fully hinted, not antialiased, each stroke whole pixels of the
// cell's colour. A face without them (Noto Serif CJK, or any face at a device pixel ratio of 2)
// is drawn from its outlines, and outlines drawn without antialiasing at 12
// pixels lose strokes or double them from digit to digit: so it is drawn
// smoothed. The choice is made once, for the screen the window opens on.
QFont DesignFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL SungtiL GB"),
                    QStringLiteral("Noto Serif CJK SC")});
  font.setPointSize(9);
  font.setWeight(QFont::Normal);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::NoAntialias);
  const int pixels = DevicePixels(font);
  if (!platform::DrawsFaceBitmaps()) {
    // Wine draws every face from its outlines, and the outlines of a face
    // made for its bitmaps at this size are too thin to be read there, the
    // upright stroke of a 1 a faint grey: such a face gives way to the
    // next one installed that has none.
    QStringList outlineFaces;
    for (const QString& family : font.families()) {
      QFont face = font;
      face.setFamilies({family});
      if (QFontDatabase::hasFamily(family) && !HasBitmapsAt(face, pixels)) outlineFaces.append(family);
    }
    if (!outlineFaces.isEmpty()) font.setFamilies(outlineFaces);
  }
  if (!platform::DrawsFaceBitmaps() || !HasBitmapsAt(font, pixels)) {
    // Hinted across as well, a smoothed face snaps the upright stroke of a
    // 1 to a whole dark pixel beside the grey curves of a 0: fitted
    // upright only, every digit keeps one weight.
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferVerticalHinting);
  }
  return font;
}

bool DrawsText(const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  for (const char32_t character : text.toStdU32String())
    if (!metrics.inFontUcs4(character)) return false;
  return true;
}

}  // namespace faces
