#pragma once

#include <string>
#include <string_view>

namespace platform {

// A line for standard error, given in UTF-8, in the charset of the user's
// locale (its character type, as the environment sets it) where that
// charset holds every character of it: GB18030, GBK and Big5 terminals read
// the program's lines as they read their own. Left in UTF-8 where the
// charset is UTF-8 or cannot hold the line (ASCII, Latin-1), and on Windows.
std::string InLocaleCharset(std::string_view utf8);

}  // namespace platform
