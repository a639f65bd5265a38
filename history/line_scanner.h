#pragma once

#include <bit>
#include <cstddef>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace history {

// The lines of a history's text, one after another, as the parse takes them
// and a flag counts them: a line ends at LF, at CR, or at CR LF as one, and
// the last may have no end.
class LineScanner {
 public:
  explicit LineScanner(std::string_view text) : text_(text) {}

  // The next line without its end, moving past its end; none once every
  // line is taken. Inlined, as the parse takes every line so.
  [[gnu::always_inline]] std::optional<std::string_view> Next() {
    if (position_ >= text_.size()) return std::nullopt;
    const std::size_t end = LineEnd(position_);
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
  static constexpr bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

  // The first LF or CR at or after from, or the text's size. Each byte is
  // looked at once, sixteen at a time where the processor has SSE2: a
  // history's lines are some thirty bytes, too short for a library search
  // to pay its setting out.
  [[gnu::always_inline]] std::size_t LineEnd(std::size_t from) const {
    std::size_t at = from;
#if defined(__SSE2__)
    constexpr std::size_t kChunkBytes = 16;
    for (; at + kChunkBytes <= text_.size(); at += kChunkBytes) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + at));
      const __m128i ends =
          _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
      if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends)); found != 0) {
        return at + static_cast<std::size_t>(std::countr_zero(found));
      }
    }
#endif
    while (at < text_.size() && !IsLineEnd(text_[at])) ++at;
    return at;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace history
