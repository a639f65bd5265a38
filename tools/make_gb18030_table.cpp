// make-gb18030-table: writes the GB18030 decoding table as this machine's
// iconv decodes (history/gb18030_table.inc) to standard output;
// make-gb18030-table --help: its usage.
//
// Every sequence of the forms GB18030 has is decoded alone: the two-byte
// ones (lead 0x81-0xFE, trail 0x40-0x7E or 0x80-0xFE) into one flat table,
// the four-byte ones (0x81-0xFE, 0x30-0x39, 0x81-0xFE, 0x30-0x39) into runs
// of consecutive codes mapped to consecutive code points. Anything else
// must be what the decoder takes it for: ASCII, or no character.
#include <errno.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

iconv_t converter;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "make-gb18030-table: %s\n", what.c_str());
  std::exit(1);
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  std::string text;
  char digits[4];
  for (std::size_t i = 0; i < size; ++i) {
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    text += digits;
  }
  return text;
}

// The one code point iconv makes of exactly these bytes, or none where it
// takes them for no character.
std::optional<char32_t> Decode(const unsigned char* bytes, std::size_t size) {
  char out[16];
  char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
  std::size_t inLeft = size, outLeft = sizeof out;
  char* dst = out;
  if (iconv(converter, &in, &inLeft, &dst, &outLeft) == static_cast<std::size_t>(-1)) {
    if (errno != EILSEQ && errno != EINVAL) Fail("iconv: " + std::string(std::strerror(errno)));
    return std::nullopt;
  }
  const auto* utf8 = reinterpret_cast<const unsigned char*>(out);
  const std::size_t length = static_cast<std::size_t>(dst - out);
  const std::size_t expected = utf8[0] < 0x80 ? 1 : utf8[0] < 0xE0 ? 2 : utf8[0] < 0xF0 ? 3 : 4;
  if (length != expected) Fail(Hex(bytes, size) + " is not one code point");
  char32_t codePoint = expected == 1 ? utf8[0] : utf8[0] & (0x7F >> expected);
  for (std::size_t i = 1; i < length; ++i) codePoint = codePoint << 6 | (utf8[i] & 0x3F);
  return codePoint;
}

}  // namespace

int main(int argc, char* argv[]) {
  constexpr const char* kUsage =
      "usage: make-gb18030-table\n"
      "  writes the GB18030 decoding table, as this machine's iconv decodes, to standard output\n";
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  converter = iconv_open("UTF-8", "GB18030");
  if (converter == reinterpret_cast<iconv_t>(-1)) Fail("iconv has no GB18030");

  for (unsigned byte = 0; byte <= 0xFF; ++byte) {
    const unsigned char single = static_cast<unsigned char>(byte);
    const std::optional<char32_t> codePoint = Decode(&single, 1);
    if (byte < 0x80 ? codePoint != byte : codePoint.has_value()) Fail(Hex(&single, 1) + " is not as the decoder takes it");
  }

  std::vector<std::uint16_t> twoByte;
  struct Pair {
    std::uint32_t index;
    char32_t codePoint;
  };
  std::vector<Pair> twoByteAbove;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      const unsigned char pair[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      const std::optional<char32_t> codePoint = Decode(pair, 2);
      const bool isTrail = trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
      if (!isTrail) {
        if (codePoint) Fail(Hex(pair, 2) + " decodes, but its trail is none");
        continue;
      }
      // 0 stands for no character or one beyond the 16 bits, kept apart: no
      // two bytes decode to U+0000.
      if (codePoint == 0) Fail(Hex(pair, 2) + " decodes to U+0000");
      if (codePoint > 0xFFFF) twoByteAbove.push_back({static_cast<std::uint32_t>(twoByte.size()), *codePoint});
      twoByte.push_back(codePoint && *codePoint <= 0xFFFF ? static_cast<std::uint16_t>(*codePoint) : 0);
    }
  }

  struct Run {
    std::uint32_t first, codePoint, count;
  };
  std::vector<Run> fourByte;
  std::uint32_t index = 0;
  for (unsigned b1 = 0x81; b1 <= 0xFE; ++b1) {
    for (unsigned b2 = 0x30; b2 <= 0x39; ++b2) {
      for (unsigned b3 = 0x81; b3 <= 0xFE; ++b3) {
        for (unsigned b4 = 0x30; b4 <= 0x39; ++b4, ++index) {
          const unsigned char quad[4] = {static_cast<unsigned char>(b1), static_cast<unsigned char>(b2),
                                         static_cast<unsigned char>(b3), static_cast<unsigned char>(b4)};
          const std::optional<char32_t> codePoint = Decode(quad, 4);
          if (!codePoint) continue;
          if (!fourByte.empty() && fourByte.back().first + fourByte.back().count == index &&
              fourByte.back().codePoint + fourByte.back().count == *codePoint) {
            ++fourByte.back().count;
          } else {
            fourByte.push_back({index, static_cast<std::uint32_t>(*codePoint), 1});
          }
        }
      }
    }
  }
  iconv_close(converter);

  std::printf(
      "// GB18030 as glibc's iconv decodes it, written by tools/make_gb18030_table.cpp:\n"
      "// regenerate, do not edit.\n\n"
      "// Two-byte characters by (lead - 0x81) * 190 + the trail's place among\n"
      "// 0x40-0x7E, 0x80-0xFE; 0 where the two bytes are no character or one\n"
      "// above U+FFFF.\n"
      "inline constexpr std::uint16_t kGb18030TwoByte[%zu] = {\n",
      twoByte.size());
  for (std::size_t i = 0; i < twoByte.size(); ++i) {
    std::printf("%s0x%04X,%s", i % 12 == 0 ? "    " : "", twoByte[i], i % 12 == 11 || i + 1 == twoByte.size() ? "\n" : " ");
  }
  std::printf(
      "};\n\n"
      "// The two-byte characters above U+FFFF, by the same place.\n"
      "inline constexpr Gb18030Pair kGb18030TwoByteAbove[%zu] = {\n",
      twoByteAbove.size());
  for (const Pair& pair : twoByteAbove) std::printf("    {%u, 0x%05X},\n", pair.index, static_cast<unsigned>(pair.codePoint));
  std::printf(
      "};\n\n"
      "// Four-byte characters: runs of consecutive codes, by their place among\n"
      "// all 0x81-0xFE 0x30-0x39 0x81-0xFE 0x30-0x39, that decode to consecutive\n"
      "// code points; a code in no run is no character.\n"
      "inline constexpr Gb18030Run kGb18030FourByte[%zu] = {\n",
      fourByte.size());
  for (std::size_t i = 0; i < fourByte.size(); ++i) {
    std::printf("%s{%u, 0x%04X, %u},%s", i % 4 == 0 ? "    " : "", fourByte[i].first, fourByte[i].codePoint,
                fourByte[i].count, i % 4 == 3 || i + 1 == fourByte.size() ? "\n" : " ");
  }
  std::printf("};\n");
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
