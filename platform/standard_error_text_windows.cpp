/*
 * Hands back a copy of the text, its bytes unchanged.
 */
#include "platform/standard_error_text.h"

namespace platform {

std::string InLocaleCharset(std::string_view utf8) { return std::string(utf8); }

}  // namespace platform
