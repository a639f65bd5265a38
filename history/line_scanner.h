#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace history {

// The lines of a history's text, one after another, as the parse takes them
// and a flag counts them: a line ends at LF, at CR, or at CR LF as one, and
// the last may have no end.
class LineScanner {
 public:
  explicit LineScanner(std::string_view text) : text_(text) {}

  // The next line without its end, moving past its end; none once every
  // line is taken.
  std::optional<std::string_view> Next() {
    if (position_ >= text_.size()) return std::nullopt;
    // The next LF, or a CR before it.
    std::size_t end = std::min(text_.find('\n', position_), text_.size());
    end = std::min(text_.substr(0, end).find('\r', position_), end);
    const std::string_view line = text_.substr(position_, end - position_);
    position_ = end;
    if (position_ < text_.size()) position_ += text_.substr(position_).starts_with("\r\n") ? 2 : 1;
    return line;
  }

  // Where the next line begins; the text's size once every line is taken.
  std::size_t Position() const noexcept { return position_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace history
