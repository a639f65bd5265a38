#include "history/text_decoding.h"

#include <errno.h>
#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "common/failure.h"

namespace history {
namespace {

bool IsAscii(std::string_view bytes, std::size_t& from) {
  // Eight bytes at a time: any byte with its top bit set is not ASCII.
  constexpr std::uint64_t kTopBits = 0x8080808080808080u;
  for (; from + 8 <= bytes.size(); from += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + from, 8);
    if (word & kTopBits) return false;
  }
  for (; from < bytes.size(); ++from) {
    if (static_cast<unsigned char>(bytes[from]) >= 0x80) return false;
  }
  return true;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  // The well-formed sequences of the Unicode standard (its table 3-7): no
  // overlong form, no surrogate, nothing above U+10FFFF. glibc's decoder
  // takes five- and six-byte forms and code points above U+10FFFF.
  std::size_t i = 0;
  // Histories are mostly plain ASCII digits.
  if (IsAscii(bytes, i)) return true;
  const auto byte = [&](std::size_t at) { return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u; };
  const auto trail = [](unsigned b, unsigned low = 0x80, unsigned high = 0xBF) { return b >= low && b <= high; };
  while (i < bytes.size()) {
    const unsigned lead = byte(i);
    if (lead < 0x80) {
      ++i;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      if (!trail(byte(i + 1))) return false;
      i += 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
      if (!trail(byte(i + 1), low, high) || !trail(byte(i + 2))) return false;
      i += 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
      if (!trail(byte(i + 1), low, high) || !trail(byte(i + 2)) || !trail(byte(i + 3))) return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

std::string Gb18030ToUtf8(std::string_view bytes) {
  iconv_t converter = iconv_open("UTF-8", "GB18030");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    throw common::Failure(common::FailureKind::FileOpen,
                          "文件不是 UTF-8，而系统不能按 GB18030 读它：" + std::string(std::strerror(errno)));
  }
  struct Closer {
    iconv_t converter;
    ~Closer() { iconv_close(converter); }
  } closer{converter};

  // No input byte takes more than three bytes of UTF-8: a GB18030 character
  // of one, two or four bytes takes one, three or four, and an undecodable
  // byte three, as U+FFFD. So the room never runs out (no E2BIG).
  std::string out(3 * bytes.size(), '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  while (inLeft > 0) {
    if (iconv(converter, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
    // EILSEQ: an invalid sequence; EINVAL: one cut off by the end. GB18030
    // keeps no state between characters, so the byte is replaced and the
    // conversion goes on after it.
    do {
      std::memcpy(dst, "\xEF\xBF\xBD", 3);
      dst += 3;
      dstLeft -= 3;
      ++in;
      --inLeft;
      // Bytes that begin no GB18030 character at all are replaced here,
      // without a call each.
    } while (inLeft > 0 && (static_cast<unsigned char>(*in) == 0x80 || static_cast<unsigned char>(*in) == 0xFF));
  }
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace history
