#include "checks/typing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <vector>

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

// A number of one or two digits from low to high, or 0.
int SmallNumber(std::string_view text, int low, int high) {
  int value = 0;
  if (text.size() > 2 || !AllDigits(text)) return 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value >= low && value <= high ? value : 0;
}

std::string TwoDigits(int value) { return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

// The draw the words make, written as it should be; empty where they make none.
std::string DrawOf(const std::vector<std::string_view>& words) {
  constexpr std::size_t kDrawWords = 8;
  if (words.size() != kDrawWords || !AllDigits(words[0])) return {};
  std::string draw(words[0]);
  std::uint64_t seen = 0;
  for (std::size_t at = 1; at < kDrawWords; ++at) {
    const bool blue = at + 1 == kDrawWords;
    const int value = SmallNumber(words[at], 1, blue ? 16 : 33);
    if (value == 0) return {};
    if (!blue) {
      if (seen >> value & 1) return {};
      seen |= std::uint64_t{1} << value;
    }
    draw += ' ';
    draw += TwoDigits(value);
  }
  return draw;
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
