#include "checks/typing.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "checks/history_checks.h"

namespace checks {

namespace {

struct Separator {
  std::string_view text;
  Mistake mistake;
};

// Every separator a hand-typed line is seen to use in place of one space.
constexpr std::array<Separator, 5> kSeparators{{
    {"\t", kTab}, {",", kComma}, {"\xE3\x80\x81", kComma}, {"\xEF\xBC\x8C", kComma}, {"\xE3\x80\x80", kFullWidthSpace}}};

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The draw the words make, written as it should be: a number of one digit
// given its leading zero, the rest as typed, and the whole a well-formed
// draw; empty where they make none.
std::string DrawOf(const std::vector<std::string_view>& words) {
  if (words.empty() || !AllDigits(words[0])) return {};
  std::string draw(words[0]);
  for (std::size_t at = 1; at < words.size(); ++at) {
    draw += ' ';
    if (words[at].size() == 1 && AllDigits(words[at])) draw += '0';
    draw += words[at];
  }
  return IsWellFormedDraw(draw) ? draw : std::string();
}

}  // namespace

Typing TypingOf(std::string_view line) {
  Typing typing;
  std::string spaced;
  spaced.reserve(line.size());
  for (std::size_t at = 0; at < line.size();) {
    const auto separator = std::find_if(kSeparators.begin(), kSeparators.end(),
                                        [&](const Separator& s) { return line.substr(at).starts_with(s.text); });
    if (separator != kSeparators.end()) {
      typing.mistakes |= separator->mistake;
      spaced += ' ';
      at += separator->text.size();
      continue;
    }
    if (line[at] == ' ' && at + 1 < line.size() && line[at + 1] == ' ') typing.mistakes |= kSpaceRun;
    spaced += line[at++];
  }
  std::vector<std::string_view> words;
  const std::string_view all = spaced;
  for (std::size_t at = 0; at < all.size();) {
    const std::size_t start = all.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t stop = std::min(all.find(' ', start), all.size());
    words.push_back(all.substr(start, stop - start));
    at = stop;
  }
  typing.retyped = DrawOf(words);
  if (typing.mistakes == 0 && (words.empty() || !AllDigits(words[0]))) typing.mistakes = kNotADraw;
  return typing;
}

}  // namespace checks
