#pragma once

#include <string>
#include <string_view>

namespace history {

// The text as UTF-8: unchanged when it already is valid UTF-8, otherwise
// decoded as GB18030, each byte that is no GB18030 character becoming U+FFFD.
std::string DecodeToUtf8(std::string_view bytes);

}  // namespace history
