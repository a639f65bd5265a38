#pragma once

#include <QFont>
#include <QStringList>

namespace window {

// The table's font, the grid's at design time: SimSun 9 pt, else a
// Song-style CJK font.
QFont DesignFont();

}  // namespace window
