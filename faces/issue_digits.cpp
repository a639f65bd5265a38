#include "faces/issue_digits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace faces {

namespace {

constexpr int kGlyphWidth = 4, kGlyphHeight = 7, kGap = 1;
// The free pixel each side of the text.
constexpr int kFree = 1;
constexpr QChar kCut = u'…';

// Each glyph row by row, "#" a pixel drawn: strokes one pixel wide, the
// loops of 0, 6, 8 and 9 open enough not to fill in, so that no two digits
// differ by a pixel or two, none blurs into another at twice the size, and
// none reads as a letter: 0 round at both ends (not D or O), 1 flagged and
// footed (not l or I), 5 square-shouldered (not S), 6 hooked at its top and
// 9 at its foot below a straight side (not b or g), 7 ticked at the left of
// its bar (not T, nor a "?" beside another 7), and 8 pinched at its
// waist with its corners cut and its strokes crossing there (neither B nor
// 0, nor 3 at one and a half times the size).
using Glyph = std::array<std::string_view, kGlyphHeight>;
constexpr std::array<Glyph, 10> kDigits = {{
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},
    {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},
    {".##.", "#..#", "...#", "..#.", ".#..", ".#..", "####"},
    {".##.", "#..#", "...#", "..#.", "...#", "#..#", ".##."},
    {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."},
    {"####", "#...", "#...", "###.", "...#", "#..#", ".##."},
    {"..#.", ".#..", "#...", "###.", "#..#", "#..#", ".##."},
    {"####", "#..#", "...#", "..#.", "..#.", "..#.", "..#."},
    {".##.", "#..#", "##.#", ".##.", "#.##", "#..#", ".##."},
    {".##.", "#..#", "#..#", "#..#", ".###", "...#", ".##."},
}};
// The cut mark: two dots on the line.
constexpr Glyph kCutGlyph = {"....", "....", "....", "....", "....", "....", "#..#"};

// The cut mark's glyph, a digit's, or none for anything else.
constexpr Glyph kBlank = {"....", "....", "....", "....", "....", "....", "...."};
const Glyph& GlyphOf(QChar c) {
  if (c == kCut) return kCutGlyph;
  return c >= u'0' && c <= u'9' ? kDigits[c.unicode() - u'0'] : kBlank;
}

// How many glyphs fit `width` pixels with a free pixel each side.
int GlyphsFitting(int width) { return (width - 2 * kFree + kGap) / (kGlyphWidth + kGap); }

// Where the edges of a glyph's `cells` pixels fall among `pixels` device
// pixels: whole pixels, spread as evenly as they go.
int Edge(int cell, int cells, int pixels) { return (2 * cell * pixels + cells) / (2 * cells); }

}  // namespace

bool IsIssueDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

QString ShownIssueDigits(const QString& issue, int width) {
  const int fitting = GlyphsFitting(width);
  if (issue.size() <= fitting) return issue;
  if (fitting < 2) return QString(kCut);
  return kCut + issue.right(fitting - 1);
}

void DrawIssueDigits(QPainter& painter, const QRect& rect, const QString& shown, const QColor& color) {
  if (shown.isEmpty()) return;
  // Laid out in device pixels: every glyph the same whole number of them
  // wide and tall, so that no digit is drawn thinner than its neighbour.
  const QTransform toDevice = painter.deviceTransform();
  const QTransform fromDevice = toDevice.inverted();
  const QRectF area = toDevice.mapRect(QRectF(rect));
  const double scale = area.width() / rect.width();
  const int glyphWidth = static_cast<int>(std::lround(kGlyphWidth * scale));
  const int glyphHeight = static_cast<int>(std::lround(kGlyphHeight * scale));
  const int gap = std::max(1, static_cast<int>(std::floor(kGap * scale)));
  const int textWidth = static_cast<int>(shown.size()) * (glyphWidth + gap) - gap;
  const int left = static_cast<int>(std::lround(area.left())), top = static_cast<int>(std::lround(area.top()));
  const int width = static_cast<int>(std::lround(area.right())) - left;
  const int height = static_cast<int>(std::lround(area.bottom())) - top;
  const int x0 = left + std::max(0, (width - textWidth) / 2), y0 = top + std::max(0, (height - glyphHeight) / 2);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  // A rectangle of device pixels, inset by a sliver so that however the
  // engine rounds its edges it fills exactly those pixels.
  const auto fill = [&](int x, int y, int w, int h) {
    constexpr double kSliver = 1.0 / 64;
    painter.fillRect(fromDevice.mapRect(QRectF(x + kSliver, y + kSliver, w - 2 * kSliver, h - 2 * kSliver)), color);
  };
  for (int i = 0; i < shown.size(); ++i) {
    const Glyph& glyph = GlyphOf(shown[i]);
    const int x = x0 + i * (glyphWidth + gap);
    for (int row = 0; row < kGlyphHeight; ++row) {
      const int y = y0 + Edge(row, kGlyphHeight, glyphHeight);
      const int h = y0 + Edge(row + 1, kGlyphHeight, glyphHeight) - y;
      // Each run of pixels in a row as one rectangle.
      for (int col = 0; col < kGlyphWidth;) {
        if (glyph[row][col] != '#') {
          ++col;
          continue;
        }
        int end = col;
        while (end < kGlyphWidth && glyph[row][end] == '#') ++end;
        const int from = x + Edge(col, kGlyphWidth, glyphWidth);
        fill(from, y, x + Edge(end, kGlyphWidth, glyphWidth) - from, h);
        col = end;
      }
    }
  }
  painter.restore();
}

}  // namespace faces
