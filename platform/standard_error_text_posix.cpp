#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

#include "platform/standard_error_text.h"

namespace platform {

namespace {

// The charset of the environment's locale, without setting the program's.
std::string LocaleCharset() {
  const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) return "UTF-8";
  std::string charset = nl_langinfo_l(CODESET, user);
  freelocale(user);
  return charset;
}

}  // namespace

std::string InLocaleCharset(std::string_view utf8) {
  // The guard makes its lines ready at the start, some thirty of them: the
  // locale is read once for all.
  static const std::string charset = LocaleCharset();
  if (charset == "UTF-8") return std::string(utf8);
  const iconv_t convert = iconv_open(charset.c_str(), "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) return std::string(utf8);
  // No charset takes more than four bytes for a character that UTF-8 writes in one.
  std::string converted(utf8.size() * 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* out = converted.data();
  std::size_t outLeft = converted.size();
  const bool whole = iconv(convert, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
  iconv_close(convert);
  if (!whole) return std::string(utf8);
  converted.resize(converted.size() - outLeft);
  return converted;
}

}  // namespace platform
