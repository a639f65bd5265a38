#pragma once

#include <QFont>
#include <QStringList>

namespace faces {

// The table's font, the grid's at design time: SimSun 9 pt, else a
// Song-style CJK font; drawn from the face's own bitmaps where it has them
// at the size on screen, else smoothed.
QFont DesignFont();

// Whether `font`, or a face it falls back to, has a glyph for every
// character of `text`: where none loads, text is drawn as empty boxes.
bool DrawsText(const QFont& font, const QString& text);

// Whether the face that `font` is drawn in holds bitmaps of its own at
// `pixels` pixels for every digit.
bool HasBitmapsAt(const QFont& font, int pixels);

}  // namespace faces
