#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "history/history.h"
#include "history/text_decoding.h"

#if __has_include(<iconv.h>)
#include <iconv.h>

namespace {

// The system's GB18030, each byte that begins no character replaced by
// U+FFFD and the decoding going on after it: the rule our own decoder keeps.
class IconvGb18030 {
 public:
  IconvGb18030() : converter_(iconv_open("UTF-8", "GB18030")) {}
  ~IconvGb18030() {
    if (Usable()) iconv_close(converter_);
  }
  IconvGb18030(const IconvGb18030&) = delete;
  IconvGb18030& operator=(const IconvGb18030&) = delete;

  bool Usable() const { return converter_ != reinterpret_cast<iconv_t>(-1); }

  std::string ToUtf8(std::string_view bytes) const {
    std::string out(3 * bytes.size(), '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (inLeft > 0) {
      if (iconv(converter_, &in, &inLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
      std::memcpy(dst, "\xEF\xBF\xBD", 3);
      dst += 3;
      dstLeft -= 3;
      ++in;
      --inLeft;
    }
    out.resize(out.size() - dstLeft);
    return out;
  }

 private:
  iconv_t converter_;
};

class Gb18030AsIconv : public testing::Test {
 protected:
  void SetUp() override {
    if (!iconv_.Usable()) GTEST_SKIP() << "this system's iconv has no GB18030";
  }

  // Compares each input alone, and reports the first few that differ.
  void ExpectSame(const std::vector<std::string>& inputs) {
    int differing = 0;
    for (const std::string& bytes : inputs) {
      const std::string ours = history::Gb18030ToUtf8(bytes), system = iconv_.ToUtf8(bytes);
      if (ours == system) continue;
      if (++differing <= 5) ADD_FAILURE() << "bytes " << testing::PrintToString(bytes) << ": ours "
                                          << testing::PrintToString(ours) << ", iconv's "
                                          << testing::PrintToString(system);
    }
    EXPECT_EQ(differing, 0) << "inputs decoded otherwise than iconv decodes them";
  }

  IconvGb18030 iconv_;
};

std::string Bytes(std::initializer_list<unsigned> values) {
  std::string bytes;
  for (unsigned value : values) bytes += static_cast<char>(value);
  return bytes;
}

TEST_F(Gb18030AsIconv, EveryOneAndTwoByteSequence) {
  std::vector<std::string> inputs;
  for (unsigned first = 0; first <= 0xFF; ++first) {
    inputs.push_back(Bytes({first}));
    for (unsigned second = 0; second <= 0xFF; ++second) inputs.push_back(Bytes({first, second}));
  }
  ExpectSame(inputs);
}

// Every four-byte code, alone, cut short after each of its bytes, and
// followed by ASCII to see where the decoding goes on.
TEST_F(Gb18030AsIconv, EveryFourByteSequenceWholeAndCut) {
  std::vector<std::string> inputs;
  for (unsigned b1 = 0x81; b1 <= 0xFE; ++b1) {
    for (unsigned b2 = 0x30; b2 <= 0x39; ++b2) {
      inputs.push_back(Bytes({b1, b2}));
      for (unsigned b3 = 0x81; b3 <= 0xFE; ++b3) {
        inputs.push_back(Bytes({b1, b2, b3}));
        inputs.push_back(Bytes({b1, b2, b3, 'a'}));
        for (unsigned b4 = 0x30; b4 <= 0x39; ++b4) inputs.push_back(Bytes({b1, b2, b3, b4}));
      }
    }
  }
  inputs.push_back(Bytes({0x81, 0x30, 0x81, 0x30, 0x41}));
  ExpectSame(inputs);
}

// Third and fourth bytes outside their ranges, around each border.
TEST_F(Gb18030AsIconv, FourByteSequencesWithAWrongByte) {
  std::vector<std::string> inputs;
  for (unsigned b1 : {0x81u, 0x84u, 0x8Fu, 0x90u, 0xE3u, 0xE4u, 0xFEu}) {
    for (unsigned b2 : {0x30u, 0x31u, 0x39u}) {
      for (unsigned wrong : {0x00u, 0x2Fu, 0x30u, 0x39u, 0x3Au, 0x40u, 0x7Fu, 0x80u, 0xFFu}) {
        inputs.push_back(Bytes({b1, b2, wrong, 0x30}));
        inputs.push_back(Bytes({b1, b2, 0x81, wrong}));
      }
    }
  }
  ExpectSame(inputs);
}

// Long runs of bytes drawn mostly from those that matter to GB18030.
TEST_F(Gb18030AsIconv, MixedRuns) {
  const std::vector<unsigned> alphabet = {0x00, 0x0A, 0x0D, 0x20, 0x2F, 0x30, 0x35, 0x39, 0x3A, 0x40, 0x41,
                                          0x7E, 0x7F, 0x80, 0x81, 0x82, 0x84, 0x8F, 0x90, 0xA0, 0xA1, 0xB0,
                                          0xC0, 0xD7, 0xE3, 0xE4, 0xFD, 0xFE, 0xFF};
  std::mt19937 random(2026);
  std::vector<std::string> inputs;
  for (int run = 0; run < 2000; ++run) {
    std::string bytes(1 + random() % 64, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % 4 == 0 ? random() % 256 : alphabet[random() % alphabet.size()]);
    inputs.push_back(std::move(bytes));
  }
  ExpectSame(inputs);
}

// The files the program is tried on: the real draws and the fuzzer's seeds.
TEST_F(Gb18030AsIconv, TestFiles) {
  std::vector<std::string> inputs;
  std::vector<std::filesystem::path> files = {REAL_DRAWS_FILE};
  for (const auto& entry : std::filesystem::directory_iterator(FUZZ_SEEDS_DIR)) files.push_back(entry.path());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(inputs.size(), 2u);
  ExpectSame(inputs);
}

}  // namespace
#endif

namespace {

// What any system decodes alike, iconv or not.
TEST(Gb18030ToUtf8, KnownCharacters) {
  EXPECT_EQ(history::Gb18030ToUtf8("\xB5\xDA" "1\xC6\xDA"), "第1期");
  EXPECT_EQ(history::Gb18030ToUtf8("\x81\x30\x81\x30"), "\xC2\x80");          // U+0080, the first four-byte code
  EXPECT_EQ(history::Gb18030ToUtf8("\x90\x30\x81\x30"), "\xF0\x90\x80\x80");  // U+10000
  EXPECT_EQ(history::Gb18030ToUtf8("\xE3\x32\x9A\x35"), "\xF4\x8F\xBF\xBF");  // U+10FFFF
  EXPECT_EQ(history::Gb18030ToUtf8("\xFE\x51"), "\xF0\xA0\x82\x87");          // U+20087, a two-byte code above U+FFFF
  EXPECT_EQ(history::Gb18030ToUtf8("\x80\xFF\x81"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(history::Gb18030ToUtf8("\x81\x30\x41"), "\xEF\xBF\xBD" "0A");
  EXPECT_EQ(history::Gb18030ToUtf8("\xE3\x32\x9A\x36"), "\xEF\xBF\xBD" "2\xEF\xBF\xBD" "6");
}

// Entries hold UTF-8 whatever the file: one that is not well-formed UTF-8 is
// read as GB18030, every undecodable byte becoming U+FFFD.
TEST(ParseHistory, EveryEntryIsUtf8) {
  for (const std::string& bytes :
       std::initializer_list<std::string>{"\xF4\x90\x80\x80 1", "\xF8\x88\x80\x80\x80 1", "\xFC\x84\x80\x80\x80\x80 1",
                                          "\xED\xA0\x80 1", "\xC0\xAF 1", std::string(100000, '\xFF')}) {
    const history::LineList lines = history::ParseHistory(bytes);
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_TRUE(history::IsUtf8(lines[1])) << bytes.substr(0, 8);
  }
}

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool wellFormed;
};

void PrintTo(const Utf8Case& c, std::ostream* os) {
  for (const unsigned char b : c.bytes) *os << std::hex << static_cast<int>(b) << ' ';
}

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, TellsWellFormedSequences) {
  EXPECT_EQ(history::IsUtf8(GetParam().bytes), GetParam().wellFormed);
  // The same after a run of ASCII, which the check passes over apart.
  EXPECT_EQ(history::IsUtf8("01234567" + GetParam().bytes), GetParam().wellFormed);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    testing::Values(
        Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "a", true}, Utf8Case{"LastAscii", "\x7F", true},
        Utf8Case{"FirstOfTwoBytes", "\xC2\x80", true}, Utf8Case{"LastOfTwoBytes", "\xDF\xBF", true},
        Utf8Case{"FirstOfThreeBytes", "\xE0\xA0\x80", true}, Utf8Case{"LastBeforeSurrogates", "\xED\x9F\xBF", true},
        Utf8Case{"FirstAfterSurrogates", "\xEE\x80\x80", true}, Utf8Case{"LastOfThreeBytes", "\xEF\xBF\xBF", true},
        Utf8Case{"Hong", "\xE7\xBA\xA2", true},  // 红
        Utf8Case{"FirstOfFourBytes", "\xF0\x90\x80\x80", true},
        Utf8Case{"BelowLastPlane", "\xF3\xBF\xBF\xBF", true}, Utf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", true},
        // A trail byte alone, overlong forms, surrogates, cut-off sequences.
        Utf8Case{"FirstTrailByteAlone", "\x80", false}, Utf8Case{"LastTrailByteAlone", "\xBF", false},
        Utf8Case{"OverlongNul", "\xC0\x80", false}, Utf8Case{"OverlongTwoBytes", "\xC1\xBF", false},
        Utf8Case{"OverlongThreeBytes", "\xE0\x9F\xBF", false}, Utf8Case{"FirstSurrogate", "\xED\xA0\x80", false},
        Utf8Case{"LastSurrogate", "\xED\xBF\xBF", false}, Utf8Case{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false},
        Utf8Case{"CutTwoBytes", "\xC2", false}, Utf8Case{"CutThreeBytes", "\xE7\xBA", false},
        Utf8Case{"CutFourBytes", "\xF0\x90\x80", false}, Utf8Case{"AsciiAfterALeadByte", "\xC2\x41", false},
        Utf8Case{"AsciiInsideThreeBytes", "\xE7\x41\xA2", false},
        // Above U+10FFFF, and the five- and six-byte forms.
        Utf8Case{"AboveLastCodePoint", "\xF4\x90\x80\x80", false}, Utf8Case{"LeadByteF5", "\xF5\x80\x80\x80", false},
        Utf8Case{"LeadByteF7", "\xF7\xBF\xBF\xBF", false}, Utf8Case{"FiveBytes", "\xF8\x88\x80\x80\x80", false},
        Utf8Case{"SixBytes", "\xFC\x84\x80\x80\x80\x80", false}, Utf8Case{"ByteFE", "\xFE", false},
        Utf8Case{"ByteFF", "\xFF", false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

}  // namespace
