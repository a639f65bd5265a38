#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>

namespace history {

// The lines of a history's text, one after another, as the parse takes them
// and a flag counts them: a line ends at LF, at CR, or at CR LF as one, and
// the last may have no end.
class LineScanner {
 public:
  explicit LineScanner(std::string_view text)
      : text_(text), nextLf_(Find(0, '\n')), nextCr_(Find(0, '\r')) {}

  // The next line without its end, moving past its end; none once every
  // line is taken. Inlined, as the parse takes every line so.
  [[gnu::always_inline]] std::optional<std::string_view> Next() {
    if (position_ >= text_.size()) return std::nullopt;
    if (nextLf_ < position_) nextLf_ = Find(position_, '\n');
    if (nextCr_ < position_) nextCr_ = Find(position_, '\r');
    const std::size_t end = nextLf_ < nextCr_ ? nextLf_ : nextCr_;
    const std::string_view line(text_.data() + position_, end - position_);
    position_ = end;
    if (position_ < text_.size()) {
      position_ += (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n') ? 2 : 1;
    }
    return line;
  }

  // Where the next line begins; the text's size once every line is taken.
  std::size_t Position() const noexcept { return position_; }

 private:
  // The first c at or after from, or the text's size. The next LF and the
  // next CR are each looked for again only once the scan has passed them,
  // so that every byte is searched at most once for each.
  std::size_t Find(std::size_t from, char c) const {
    const void* at = std::memchr(text_.data() + from, c, text_.size() - from);
    return at != nullptr ? static_cast<std::size_t>(static_cast<const char*>(at) - text_.data()) : text_.size();
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t nextLf_, nextCr_;
};

}  // namespace history
