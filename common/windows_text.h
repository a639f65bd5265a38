#pragma once

#include <string>
#include <string_view>

namespace common {

// The UTF-16 form of a UTF-8 text, as the system's wide functions take it.
std::wstring WideFromUtf8(std::string_view text);

// The UTF-8 form of a UTF-16 text the system gave.
std::string Utf8FromWide(std::wstring_view text);

// The system's own words for an error code of GetLastError, in the user's
// language, without the final line end.
std::string SystemMessage(unsigned long error);

}  // namespace common
