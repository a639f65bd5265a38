#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "common/utf8.h"

namespace common {

// Whether a byte is a C0 control character or DEL.
constexpr bool IsControl(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code < 0x20 || code == 0x7F;
}

// Which control characters of a text stay as they are: none, or the line
// feeds of a text of several lines (a cell's own text holds none, since
// the history's lines end at them).
enum class KeptControls { None, LineFeeds };

// A UTF-8 text with each control character (C0 and DEL) replaced by its
// symbol in the Control Pictures block: U+2400 + c for c below 0x20, U+2421
// for DEL. Texts for assistive technology take this form: its bus ends a
// text at a NUL, and a tab or line feed would be read as spacing. A control
// is one byte in UTF-8, never part of another character, so the text is
// mapped byte by byte.
inline std::string VisibleControls(std::string_view text, KeptControls kept = KeptControls::None) {
  const auto shown = [kept](char byte) { return IsControl(byte) && !(kept == KeptControls::LineFeeds && byte == '\n'); };
  if (std::none_of(text.begin(), text.end(), shown)) return std::string(text);
  std::string visible;
  visible.reserve(text.size() + 2 * static_cast<std::size_t>(std::count_if(text.begin(), text.end(), shown)));
  for (const char byte : text) {
    if (!shown(byte)) {
      visible += byte;
      continue;
    }
    // U+2400 to U+2421 in UTF-8: E2 90 80 to E2 90 A1.
    const auto code = static_cast<unsigned char>(byte);
    const unsigned picture = code == 0x7F ? 0x21 : code;
    visible += '\xE2';
    visible += '\x90';
    visible += static_cast<char>(0x80 + picture);
  }
  return visible;
}

// The text with each byte that is not part of a well-formed UTF-8
// character written as \xNN (two upper-case hex digits), as a path or a
// reason the system gave in another charset is shown: the toolkit and a
// UTF-8 terminal would show such a byte as U+FFFD, or not at all.
inline std::string EscapedNonUtf8(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  while (!text.empty()) {
    if (const std::size_t length = Utf8CharLength(text); length > 0) {
      escaped.append(text.substr(0, length));
      text.remove_prefix(length);
      continue;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    const auto code = static_cast<unsigned char>(text.front());
    escaped += "\\x";
    escaped += kHex[code >> 4];
    escaped += kHex[code & 0xF];
    text.remove_prefix(1);
  }
  return escaped;
}

// A text as the program writes it on standard error, one message per line:
// bytes that are not UTF-8 as \xNN, control characters as their pictures,
// so that a folder's name can neither break the line nor move a terminal.
inline std::string WrittenText(std::string_view text, KeptControls kept = KeptControls::None) {
  return VisibleControls(EscapedNonUtf8(text), kept);
}

}  // namespace common
