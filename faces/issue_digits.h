#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

namespace faces {

// The issue column's own digit face: digits 4 pixels wide with a pixel
// between them and 7 tall, so that seven fit the 37-pixel column with a free
// pixel each side. The table's face, shrunk to fit seven digits, comes out 6
// pixels tall with digits that touch, and 6, 8, 9, 0 and 3 blur into each
// other; these are drawn pixel by pixel, as rectangles of whole device
// pixels, on every desktop and every device pixel ratio alike.

// Whether the face draws `text`: digits 0 to 9 only. Any other issue is
// drawn in the table's face.
bool IsIssueDigits(const QString& text);

// What the face shows of the digits `issue` in a column `width` pixels wide
// (its border excluded): the whole issue, or its end after a cut mark, "…",
// since the end is what tells draws apart.
QString ShownIssueDigits(const QString& issue, int width);

// Draws `shown` (digits, and the cut mark first) centred in `rect`, in
// `color`.
void DrawIssueDigits(QPainter& painter, const QRect& rect, const QString& shown, const QColor& color);

}  // namespace faces
