#include "history/text_decoding.h"

#include "common/utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace history {
namespace {

struct Gb18030Pair {
  std::uint32_t index;
  char32_t codePoint;
};

struct Gb18030Run {
  std::uint32_t first;
  char32_t codePoint;
  std::uint32_t count;
};

#include "history/gb18030_table.inc"

struct Decoded {
  char32_t codePoint;
  std::size_t length;  // 0: the bytes begin no character
};

// The GB18030 character that the bytes (at least one, a non-ASCII one) begin
// with, as glibc's iconv reads it.
Decoded DecodeAt(const unsigned char* bytes, std::size_t size) {
  const auto in = [&](std::size_t at, unsigned low, unsigned high) {
    return at < size && bytes[at] >= low && bytes[at] <= high;
  };
  if (!in(0, 0x81, 0xFE)) return {0, 0};
  if (in(1, 0x40, 0xFE) && bytes[1] != 0x7F) {
    const std::uint32_t index = (bytes[0] - 0x81u) * 190u + bytes[1] - (bytes[1] < 0x7F ? 0x40u : 0x41u);
    if (kGb18030TwoByte[index] != 0) return {kGb18030TwoByte[index], 2};
    const auto above = std::ranges::find(kGb18030TwoByteAbove, index, &Gb18030Pair::index);
    return above == std::end(kGb18030TwoByteAbove) ? Decoded{0, 0} : Decoded{above->codePoint, 2};
  }
  if (!in(1, 0x30, 0x39) || !in(2, 0x81, 0xFE) || !in(3, 0x30, 0x39)) return {0, 0};
  const std::uint32_t index =
      (((bytes[0] - 0x81u) * 10u + bytes[1] - 0x30u) * 126u + bytes[2] - 0x81u) * 10u + bytes[3] - 0x30u;
  // The last run that begins at or before the index.
  const auto after = std::ranges::upper_bound(kGb18030FourByte, index, {}, &Gb18030Run::first);
  if (after == std::begin(kGb18030FourByte)) return {0, 0};
  const Gb18030Run& run = *(after - 1);
  return index - run.first < run.count ? Decoded{run.codePoint + (index - run.first), 4} : Decoded{0, 0};
}

char* AppendUtf8(char* dst, char32_t codePoint) {
  const auto put = [&](unsigned value) { *dst++ = static_cast<char>(value); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    put(0xC0 | codePoint >> 6);
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | codePoint >> 12);
    put(0x80 | (codePoint >> 6 & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | codePoint >> 18);
    put(0x80 | (codePoint >> 12 & 0x3F));
    put(0x80 | (codePoint >> 6 & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
  return dst;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  // The well-formed sequences of the Unicode standard, as common/ tells
  // them; glibc's decoder would take five- and six-byte forms and code
  // points above U+10FFFF too.
  // A history is mostly ASCII, whose characters are a byte each.
  const auto ascii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
  for (auto at = std::find_if_not(bytes.begin(), bytes.end(), ascii); at != bytes.end();
       at = std::find_if_not(at, bytes.end(), ascii)) {
    const std::size_t length = common::Utf8CharLength(bytes.substr(static_cast<std::size_t>(at - bytes.begin())));
    if (length == 0) return false;
    at += static_cast<std::ptrdiff_t>(length);
  }
  return true;
}

std::string Gb18030ToUtf8(std::string_view bytes) {
  // No input byte takes more than three bytes of UTF-8: a GB18030 character
  // of one, two or four bytes takes one, three or four, and a byte that
  // begins no character three, as U+FFFD.
  std::string out(3 * bytes.size(), '\0');
  char* dst = out.data();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    if (in[i] < 0x80) {
      *dst++ = static_cast<char>(in[i++]);
      continue;
    }
    const Decoded decoded = DecodeAt(in + i, size - i);
    // GB18030 keeps no state between characters: a byte that begins none is
    // replaced, and the decoding goes on after it.
    dst = AppendUtf8(dst, decoded.length ? decoded.codePoint : 0xFFFD);
    i += decoded.length ? decoded.length : 1;
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  // A unit of two bytes takes at most three bytes of UTF-8, a pair of four
  // bytes four.
  std::string out(3 * (bytes.size() / 2) + 3, '\0');
  char* dst = out.data();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t units = bytes.size() / 2;
  const auto unit = [&](std::size_t at) -> char32_t {
    const unsigned first = in[2 * at], second = in[2 * at + 1];
    return bigEndian ? first << 8 | second : second << 8 | first;
  };
  const auto high = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  const auto low = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  for (std::size_t at = 0; at < units; ++at) {
    const char32_t u = unit(at);
    if (high(u) && at + 1 < units && low(unit(at + 1))) {
      dst = AppendUtf8(dst, 0x10000 + ((u - 0xD800) << 10) + (unit(at + 1) - 0xDC00));
      ++at;
    } else {
      dst = AppendUtf8(dst, high(u) || low(u) ? 0xFFFD : u);
    }
  }
  if (bytes.size() % 2 != 0) dst = AppendUtf8(dst, 0xFFFD);
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

}  // namespace history
