/*
 * Words what is wrong with a history file by filling patterns from one shared table with the path,
 * the line number and the offending value. Details about a single line begin with the same
 * file-and-line prefix, and the one for too many fields also carries the typing diagnosis. Nothing
 * is kept between calls.
 */
#include "texts/file_words.h"

#include <algorithm>

#include "checks/typing.h"
#include "texts/strings.h"

namespace texts {

namespace {

const Strings& S = kStrings;

std::string Int(long long value) { return std::to_string(value); }

std::string FileLine(std::string_view file, int line) { return Fill(S.failureAt, {file, Int(line)}); }

}  // namespace

std::string TypingText(std::string_view line) {
  const checks::Typing typing = checks::TypingOf(line);
  std::string text;
  // This bit outranks the separator mistakes: a line that is no draw gets this sentence alone,
  // whatever other bits are set.
  if (typing.mistakes & checks::kNotADraw) {
    text = S.notADraw;
  } else if (typing.mistakes != 0) {
    std::string named;
    const auto name = [&](unsigned mistake, std::string_view what) {
      if (!(typing.mistakes & mistake)) return;
      if (!named.empty()) named += S.namedSeparator;
      named += what;
    };
    name(checks::kTab, S.tabMistake);
    name(checks::kSpaceRun, S.spaceRunMistake);
    name(checks::kComma, S.commaMistake);
    name(checks::kFullWidthSpace, S.fullWidthSpaceMistake);
    text = Fill(S.separatedBy, {named});
  }
  if (!typing.retyped.empty()) text += Fill(S.typedAs, {typing.retyped});
  return text;
}

std::string TooManyDrawsDetail(std::string_view file, int most) {
  // The limit is passed twice because Fill uses up one value for each "{}".
  return Fill(S.tooManyDraws, {file, Int(most), Int(most)});
}

std::string CannotOpenRemedy() { return std::string(S.makeItReadable); }
std::string TooLargeRemedy() { return std::string(S.keepOnlyTheDraws); }

std::string EmptyHistoryDetail(std::string_view file) { return Fill(S.emptyHistory, {file}); }

std::string SpacesLineDetail(std::string_view file, int line) {
  return FileLine(file, line) + std::string(S.spacesLine);
}

std::string TooManyFieldsDetail(std::string_view file, int line, std::string_view text) {
  // Counts spaces plus one, so two spaces in a row add an empty field: "a  b" counts as 3.
  const auto fields = std::count(text.begin(), text.end(), ' ') + 1;
  return FileLine(file, line) + Fill(S.tooManyFields, {Int(fields)}) + TypingText(text) + std::string(S.mendTheLine);
}

std::string OverflowDetail(std::string_view file, int line, int red, std::string_view field, std::string_view cause) {
  return FileLine(file, line) + Fill(S.overflowingRed, {Int(red), Named(field), cause});
}

}  // namespace texts
