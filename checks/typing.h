#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace checks {

// The common ways a draw typed by hand goes wrong, as a person would name
// them: each is a bit, and a line may show several.
enum Mistake : std::uint8_t {
  kTab = 1,             // a tab between fields
  kSpaceRun = 2,        // two or more spaces in a row
  kComma = 4,           // a comma, 、 or ，
  kFullWidthSpace = 8,  // a full-width space (U+3000)
  kNotADraw = 16,       // no separator to blame, and no issue first: no draw at all
};

// What a line's typing shows: its mistakes, and the line as it should be
// typed where a draw can be recognised in it (an issue of digits, six
// distinct reds from 1 to 33 and a blue from 1 to 16, each number given
// two digits); empty where none can. This only tells: the table still
// splits the line at single spaces.
struct Typing {
  unsigned mistakes = 0;
  std::string retyped;
};

// The typing of one line (trimmed as the history keeps it).
Typing TypingOf(std::string_view line);

}  // namespace checks
