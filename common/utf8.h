#pragma once

#include <cstddef>
#include <string_view>

namespace common {

// The longest beginning of a UTF-8 text that holds at most maxBytes bytes
// and ends at a character boundary, for texts told by their beginning.
constexpr std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

}  // namespace common
