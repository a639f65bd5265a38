#include "common/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::VisibleControls;

TEST(VisibleControls, ShowsEachControlAsItsPicture) {
  const struct {
    std::string text, visible;
  } cases[] = {
      {"2008131", "2008131"},
      {"", ""},
      {std::string("2008") + '\0' + "131", "2008␀131"},
      {std::string(1, '\0'), "␀"},
      {"a\tb\nc\rd", "a␉b␊c␍d"},
      {"\x01\x1B\x1F", "␁␛␟"},
      {"\x7F", "␡"},
      // Printable ASCII at both ends of the range and multi-byte characters
      // (a continuation byte 0x80 to 0xBF, a C1 control U+0085) stay.
      {" ~期号", " ~期号"},
      {"\xC2\x85", "\xC2\x85"},
      {std::string("红\0红", 7), "红␀红"},
  };
  for (const auto& c : cases) EXPECT_EQ(VisibleControls(c.text), c.visible) << c.visible;
}

// A text of several lines, as a description is, keeps its line feeds and
// shows every other control.
TEST(VisibleControls, KeepsTheLinesOfALongerText) {
  const std::string text = std::string("排除失败：下期蓝号 1") + '\0' + "2\n待开奖\t";
  EXPECT_EQ(VisibleControls(text, common::KeptControls::LineFeeds), "排除失败：下期蓝号 1␀2\n待开奖␉");
}

// Each byte outside a well-formed UTF-8 character is written \xNN; every
// character, of one to four bytes at the ends of their ranges, stays.
TEST(EscapedNonUtf8, WritesEachByteThatIsNotUtf8AsItsHex) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"", ""},
      {"/home/期号/HisData.txt", "/home/期号/HisData.txt"},
      {"\x7F\xC2\x80\xDF\xBF", "\x7F\xC2\x80\xDF\xBF"},
      {"\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF", "\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF"},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
      // 权限不够 in GB18030, as the system words it there: some pairs of its
      // bytes are UTF-8 (C8 A8 is Ȩ), the others are not.
      {"\xC8\xA8\xCF\xDE\xB2\xBB\xB9\xBB", "Ȩ\\xCF޲\\xBB\\xB9\\xBB"},
      // Latin-1's é between ASCII letters.
      {"simb\xF3lico", "simb\\xF3lico"},
      // A stray continuation byte, overlong forms, a surrogate, a code above
      // U+10FFFF, bytes that never appear.
      {"\x80", "\\x80"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"\xF5\xFE\xFF", "\\xF5\\xFE\\xFF"},
      // A character cut at the text's end, or by another before its end.
      {"a\xE6\x9C", "a\\xE6\\x9C"},
      {"\xE6\x9C期", "\\xE6\\x9C期"},
  };
  for (const auto& c : cases) EXPECT_EQ(common::EscapedNonUtf8(c.text), c.escaped) << c.escaped;
}

// A folder's name on standard error: one line, no escape sequence, every
// byte told.
TEST(WrittenText, ShowsControlsAndBytesThatAreNotUtf8) {
  EXPECT_EQ(common::WrittenText("/tmp/a\nb\x1B" "c/\xFF期"), "/tmp/a␊b␛c/\\xFF期");
  EXPECT_EQ(common::WrittenText("a\nb\tc", common::KeptControls::LineFeeds), "a\nb␉c");
}

}  // namespace
