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

}  // namespace
