/*
 * Fills sentence patterns and shortens long values to be put into them.
 */
#include "texts/strings.h"

#include "common/utf8.h"

namespace texts {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  auto value = values.begin();
  for (std::size_t at = 0;;) {
    // Only the pattern is searched, so a "{}" inside a value stays as text, as does one left after
    // the values run out.
    const std::size_t mark = value == values.end() ? std::string_view::npos : pattern.find("{}", at);
    text += pattern.substr(at, mark == std::string_view::npos ? std::string_view::npos : mark - at);
    if (mark == std::string_view::npos) return text;
    text += *value++;
    at = mark + 2;
  }
}

std::string Beginning(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // The mark comes on top of maxBytes: with 24, the result can reach 27 bytes.
  return std::string(common::Utf8Prefix(text, maxBytes)) + std::string(kStrings.cut);
}

std::string Named(std::string_view text) {
  constexpr std::size_t kMaxNamedBytes = 24;
  return Beginning(text, kMaxNamedBytes);
}

}  // namespace texts
