#pragma once

#include <string>
#include <string_view>

namespace history {

// Whether the bytes are well-formed UTF-8 (plain ASCII among them).
bool IsUtf8(std::string_view bytes);

// The bytes decoded as GB18030 into UTF-8, as glibc's iconv decodes them
// (the same on every platform), each byte that begins no GB18030 character
// becoming U+FFFD.
std::string Gb18030ToUtf8(std::string_view bytes);

// The bytes after a UTF-16 byte-order mark (little-endian, or big-endian)
// decoded into UTF-8, as Windows writes a text saved as "Unicode": each
// surrogate that has no partner, and an odd last byte, becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

}  // namespace history
