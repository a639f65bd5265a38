#pragma once

#include <cstddef>
#include <string_view>

namespace history {

// Counts the lines with at least one character as the bytes arrive, so that
// a file that holds more draws than the history can is given up at its
// 32,768th line, however long it is or grows. A line ends at CR or LF; the
// LF of a CR LF ends an empty line here, which does not count. A lone
// byte-order mark at the start is not a character.
class KeptLineCounter {
 public:
  // Takes the bytes read so far, of which those before the last call's end
  // have been counted. The line that makes one too many for the history is
  // its overflow failure.
  void Take(std::string_view bytes);

  // The lines ended so far that have a character.
  int Kept() const noexcept { return kept_; }

 private:
  static constexpr std::size_t kNone = std::string_view::npos;
  bool started_ = false;
  // Where counting goes on, and whether the line there has a character.
  std::size_t pos_ = 0;
  bool hasCharacter_ = false;
  // The next LF and CR at or after pos_, or kNone where the bytes so far
  // hold none.
  std::size_t nextLf_ = kNone, nextCr_ = kNone;
  int kept_ = 0;
};

}  // namespace history
