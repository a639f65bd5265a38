#include "history/text_decoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace history {
namespace {

// One iconv conversion descriptor, closed on every path.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("no text converter from ") + from);
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of input into out. Where strict, the first undecodable byte
  // stops it with false; otherwise each such byte becomes U+FFFD.
  bool Run(std::string_view input, std::string& out, bool strict) {
    out.clear();
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[16384];
    while (inLeft > 0) {
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      const std::size_t rc = iconv(cd_, &in, &inLeft, &dst, &dstLeft);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (rc != static_cast<std::size_t>(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ: an invalid sequence; EINVAL: one cut off by the end of input.
      if (strict) return false;
      out += "\xEF\xBF\xBD";
      ++in;
      --inLeft;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
  }

 private:
  iconv_t cd_;
};

bool IsAscii(std::string_view bytes) {
  // Eight bytes at a time: any byte with its top bit set is not ASCII.
  constexpr std::uint64_t kTopBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & kTopBits) return false;
  }
  for (; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  // Histories are mostly plain ASCII digits: those need no converter at all.
  if (IsAscii(bytes)) return true;
  // glibc's UTF-8 decoder rejects malformed, overlong and surrogate forms,
  // so a UTF-8 to UTF-8 pass is the validity test.
  std::string out;
  return Converter("UTF-8", "UTF-8").Run(bytes, out, true);
}

std::string Gb18030ToUtf8(std::string_view bytes) {
  std::string out;
  Converter("UTF-8", "GB18030").Run(bytes, out, false);
  return out;
}

}  // namespace history
