/*
 * Builds the table's explanatory sentences by filling the templates of kStrings with numbers, cell
 * names and pieces of the history's lines. Small helpers turn values into text, and the public
 * functions join the filled templates in reading order: FormulaText names a slot's terms for
 * DescribeSlot, and the record texts go through ChanceText to PValueText. Apart from
 * FileShownText, which asks for the local time, the texts depend on their arguments and the fixed
 * tables. The values handed to Fill stand in the order its template expects, so a template and its
 * calls must change together.
 */
#include "words/sentences.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "common/number_text.h"
#include "exclusion/chance.h"
#include "checks/fields.h"
#include "texts/file_words.h"
#include "texts/strings.h"

namespace words {

using texts::Beginning;
using texts::Fill;
using texts::Named;
using texts::kStrings;
using texts::Strings;
using texts::TypingText;

namespace {

const Strings& S = kStrings;

std::string Int(long long value) { return std::to_string(value); }

// A number as a player writes it: a whole number in its digits, any other
// in the shortest form that reads back as the same double.
std::string NumberText(double value) {
  // Below 1e15 the cast to long long is in range and exact. Infinity equals its own trunc and is
  // turned away by the size test, NaN by the comparison. So 3.0 gives "3" and 3.25 goes on to
  // to_chars.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return Int(static_cast<long long>(value));
  char text[32];
  // The shortest form of a double takes at most 24 characters, so the buffer holds it; an error
  // would give an empty text.
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, error == std::errc() ? end : text);
}

// A share as a percentage of one decimal: "3.7%".
std::string Percent(double part, int whole) {
  // whole must not be 0: RecordText and SetRecordText return before this when there are no trials.
  // 1 of 27 gives "3.7%".
  return common::DecimalText(100.0 * part / whole, std::chars_format::fixed, 1) + "%";
}

// The operand is the number itself for a Constant and a red cell's column for the other parts. The
// switch has no default, so a compiler can warn when a new part is left out.
std::string TermName(const exclusion::Term& term) {
  switch (term.part) {
    case exclusion::Part::Constant: return Int(term.operand);
    case exclusion::Part::Value: return RedCellName(term.operand);
    case exclusion::Part::OnesDigit: return Fill(S.onesDigit, {RedCellName(term.operand)});
    case exclusion::Part::TensDigit: return Fill(S.tensDigit, {RedCellName(term.operand)});
    case exclusion::Part::DigitSumOnes: return Fill(S.digitSumOnes, {RedCellName(term.operand)});
  }
  return {};
}

std::string Quoted(std::string_view text) { return Fill(S.quoted, {Named(text)}); }

std::string_view IssueOf(const history::LineList& lines, int row) { return checks::IssueField(lines[row]); }

}  // namespace

std::string RedCellName(int col) {
  // RedPlaceOfCol counts both groups of reds from 1, so the template alone tells them apart:
  // column 2 is "红2" and column 8 is "升序红2".
  return Fill(col < table::kFirstOrderedRedCol ? S.redHeader : S.orderedRed, {Int(table::RedPlaceOfCol(col))});
}

std::string FormulaText(int slot) {
  std::string text;
  for (const exclusion::Term& term : exclusion::FormulaOf(slot).terms) {
    if (!text.empty()) text += S.termSeparator;
    text += TermName(term);
  }
  return text;
}

std::string DescribeSlot(const exclusion::RowArithmetic& arithmetic, int slot) {
  const exclusion::Formula& formula = exclusion::FormulaOf(slot);
  // Slots count from 1 and the array from 0. The result's terms run parallel to the formula's, so
  // the numbers line up with the names from FormulaText.
  const exclusion::SlotArithmetic& result = arithmetic.bySlot[static_cast<std::size_t>(slot - 1)];
  std::string numbers;
  // The cells rounded to whole numbers for a digit, each told once.
  std::string rounded;
  unsigned roundedCols = 0;
  for (std::size_t t = 0; t < formula.terms.size(); ++t) {
    const exclusion::Term& term = formula.terms[t];
    if (t > 0) numbers += S.termSeparator;
    numbers += NumberText(result.terms[t]);
    // A constant has no cell, and a Value term enters the sum unrounded, so neither needs a
    // rounding note.
    if (term.part == exclusion::Part::Constant || term.part == exclusion::Part::Value) continue;
    const auto col = static_cast<std::size_t>(term.operand);
    const double value = arithmetic.cells.values[col], whole = arithmetic.cells.wholes[col];
    // One bit per column remembers what has been told. Where a formula reads column 8 for its ones
    // digit and again for its digit sum, the first term sets bit 8 and the second is passed over.
    if (value == whole || (roundedCols >> col & 1)) continue;
    roundedCols |= 1u << col;
    if (!rounded.empty()) rounded += S.listSeparator;
    rounded += Fill(S.roundedCell, {RedCellName(term.operand), NumberText(value), NumberText(whole)});
  }
  std::string text = Fill(S.derivation, {Fill(S.exclusionColumn, {Int(slot)}), FormulaText(slot), numbers,
                                         NumberText(result.sum)});
  // Told only when rounding changed the sum, so a sum of 23 goes straight on to the reduction.
  if (result.sum != result.whole) text += Fill(S.roundedTo, {Int(result.whole)});
  // For a whole number from 0 up its lowest four bits are its remainder
  // divided by 16; a negative one is told by its bits.
  const int low = result.exclusion % 16;
  text += Fill(result.whole >= 0 ? S.remainderOf16 : S.lowFourBits, {Int(low)});
  if (low == 0) text += S.zeroIs16;
  if (!rounded.empty()) text += Fill(S.roundedCells, {rounded});
  return text;
}

std::string VerdictText(exclusion::Verdict verdict, std::string_view nextBlue) {
  // A blue is two digits; a field of any length may stand there.
  constexpr std::size_t kMaxBlueBytes = 32;
  switch (verdict) {
    case exclusion::Verdict::Failed: return Fill(S.failed, {Beginning(nextBlue, kMaxBlueBytes)});
    case exclusion::Verdict::Held: return Fill(S.held, {Beginning(nextBlue, kMaxBlueBytes)});
    // Pending leaves the switch for the common return below, and nextBlue goes unused.
    case exclusion::Verdict::Pending: break;
  }
  return std::string(S.pending);
}

namespace {

// "p = 0.016", "p ≈ 0.016" or "p < 0.0001": the fewest significant digits,
// at least two, that keep the figure on the same side of the line as the
// value.
std::string PValueText(double pValue, bool approximate) {
  // Smaller values are told as a bound, whether approximate or not.
  if (pValue < 1e-4) return std::string(S.tinyP);
  const bool significant = pValue < exclusion::kSignificance;
  std::string number;
  // With the line at 0.05, a p of 0.0496 would read "0.05" at two digits and seem to be on the
  // other side, so a third digit gives "0.0496". 0.016 stops at two. After six digits the last
  // text stands, even if it still rounds onto the line.
  for (int digits = 2; digits <= 6; ++digits) {
    number = common::DecimalText(pValue, std::chars_format::general, digits);
    double shown = 0;
    // The rounded text is read back so that the comparison uses the figure the reader will see.
    std::from_chars(number.data(), number.data() + number.size(), shown);
    if ((shown < exclusion::kSignificance) == significant) break;
  }
  return Fill(approximate ? S.approximateP : S.exactP, {number});
}

}  // namespace

std::string ChanceText(double pValue, bool better, bool approximate) {
  const std::string figure = PValueText(pValue, approximate);
  // The same line as in PValueText, with p exactly on it counting as chance; better is then not
  // used.
  if (pValue >= exclusion::kSignificance) return Fill(S.withinChance, {figure});
  return Fill(better ? S.betterThanChance : S.worseThanChance, {figure});
}

std::string RecordText(const exclusion::ColumnRecord& record, std::optional<double> adjustedP) {
  std::string text = Fill(S.failures, {Int(record.failures), Int(record.trials)});
  // Returning here also keeps Percent from dividing by 0.
  if (record.trials == 0) return text + std::string(S.noTrialYet);
  const exclusion::ColumnChance chance = exclusion::ChanceOfColumn(record);
  text += Fill(S.failureRate, {Percent(record.failures, record.trials)});
  text += "\n" + ChanceText(chance.pValue, chance.better);
  // Only a difference told as more than chance gives is asked whether it
  // holds among the five.
  if (adjustedP && chance.pValue < exclusion::kSignificance) {
    // A raw p of 0.03 that the adjustment raises to 0.12 is told as fading, with the adjusted
    // figure beside it.
    const bool holds = *adjustedP < exclusion::kSignificance;
    text += Fill(holds ? S.holdsAcrossColumns : S.fadesAcrossColumns, {PValueText(*adjustedP, false)});
  }
  // This template takes the trials before the failures, the reverse of S.failures above.
  text += Fill(S.recentFailures, {Int(record.recentTrials), Int(record.recentFailures)});
  text += Fill(S.runs, {Int(record.currentRun), Int(record.longestRun)});
  return text;
}

std::string SetRecordText(const exclusion::SetRecord& record) {
  if (record.trials == 0) return {};
  const exclusion::SetChance chance = exclusion::ChanceOfSets(record);
  // The expected count is seldom whole, hence its one decimal and Percent's double parameter. The
  // p-value is passed on as approximate.
  return Fill(S.setsHeld, {Int(record.held), Int(record.trials), Percent(record.held, record.trials),
                           common::DecimalText(chance.expectedHeld, std::chars_format::fixed, 1),
                           Percent(chance.expectedHeld, record.trials)}) +
         "\n" + ChanceText(chance.pValue, chance.better, true);
}

std::string PendingText(const exclusion::SlotTable& exclusions) {
  std::string numbers;
  for (const int number : exclusion::PendingNumbers(exclusions)) {
    if (!numbers.empty()) numbers += ' ';
    // A zero adds no digits. The order is the one PendingNumbers gives: 1, 12 and 15 become "01 12
    // 15".
    if (number != 0) numbers += common::TwoDigitText(number);
  }
  return Fill(S.nextExclusions, {numbers});
}

std::string FlagText(const checks::LineFlag& flag, const history::LineList& lines) {
  checks::SplitLine split;
  checks::SplitFields(lines[flag.row], split);
  const int count = split.count;
  const std::string line = Fill(S.fileLine, {Int(flag.line)});
  // Must come before fieldAt is used: with a count of 0 its clamp would have an upper bound of -1,
  // below the lower one, which std::clamp does not allow.
  if (count == 0) return Fill(S.emptyLine, {line});
  // An index past the line's end falls back to the last field: with 5 fields, 7 becomes 4.
  const auto fieldAt = [&](int k) { return split.fields[static_cast<std::size_t>(std::clamp(k, 0, count - 1))]; };
  const std::string_view field = fieldAt(flag.field);
  switch (flag.fault) {
    case checks::LineFault::FieldCount:
      // Quotes the last field, which shows where the line ends.
      return Fill(S.fieldCount, {line, Int(count), Quoted(fieldAt(count - 1))}) + TypingText(lines[flag.row]);
    case checks::LineFault::BadRed: {
      // A field of one or two characters that is no red holds no two-digit
      // red that the ascending columns could take from it.
      std::string text = Fill(S.badRed, {line, Int(flag.field), Quoted(field)});
      if (field.size() <= 2) text += S.badRedLeftOut;
      return text + TypingText(lines[flag.row]);
    }
    case checks::LineFault::RepeatedRed: return Fill(S.repeatedRed, {line, field});
    case checks::LineFault::BadBlue: {
      // No exclusion, a two-digit text from 01 to 16, can equal it.
      std::string text = Fill(S.badBlue, {line, Quoted(field)});
      // The first row has no draw before it whose exclusions this blue would decide.
      if (flag.row > 1) text += S.badBlueHeldBefore;
      return text + TypingText(lines[flag.row]);
    }
    case checks::LineFault::RepeatedIssue: return Fill(S.repeatedIssue, {line});
    // This fault and the two after it read the row before, so they may be set only on a row that
    // has one.
    case checks::LineFault::NotAfterPrevious:
      return Fill(S.issueBeforePrevious, {line, Named(IssueOf(lines, flag.row - 1))});
    case checks::LineFault::MissingDraw:
      return Fill(S.missingDraws, {line, Named(IssueOf(lines, flag.row - 1)), std::to_string(flag.missing)});
    case checks::LineFault::SwappedWithPrevious:
      return Fill(S.swappedWithPrevious, {line, Named(IssueOf(lines, flag.row)), Named(IssueOf(lines, flag.row - 1))});
  }
  return {};
}

std::string FileShownText(std::string_view path, std::int64_t modifiedSeconds) {
  const std::time_t time = static_cast<std::time_t>(modifiedSeconds);
  // Starts empty, so a time that localtime cannot convert leaves the date blank. The text takes 16
  // characters for a four-digit year.
  char when[32] = "";
  // The one thread that asks for tooltips asks for the local time.
  if (const std::tm* local = std::localtime(&time)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", local);
  return Fill(S.fileShown, {path, when});
}

std::string LastRowWarning(const checks::HistoryChecks& checks, const history::LineList& lines) {
  if (!checks.LastRowStale()) return {};
  // Asked first because the advice differs: a file running newest first has to be reversed as a
  // whole, while otherwise one line is named to be added at the end.
  if (checks.newestFirst) return std::string(S.setAfterOldest) + "\n" + std::string(S.reverseTheFile);
  const std::string line = Int(checks.latestLine);
  // checks.draws is also the last row's number, so the third value names the draw that stands last
  // in place of the latest.
  return Fill(S.latestNotLast, {Named(IssueOf(lines, checks.latestRow)), line, Named(IssueOf(lines, checks.draws))}) +
         "\n" + Fill(S.addAtTheEnd, {line});
}

std::string SummaryText(const checks::HistoryChecks& checks, const history::LineList& lines) {
  // The corner names the first few flagged lines; their issue cells tell the rest.
  constexpr std::size_t kNamedInSummary = 3;
  std::string text = Fill(S.draws, {Int(checks.draws)});
  if (checks.flags.empty()) {
    text += S.allWellFormed;
    // Lines running newest first can all be well formed without a flag, so the order is not
    // praised here; the sentence at the end tells it.
    if (!checks.newestFirst) text += S.inOrder;
  } else {
    text += Fill(S.flaggedLines, {Int(static_cast<long long>(checks.flags.size()))});
    // With 5 flags, 3 are named and andMore follows; with 3 or fewer all are named and it is left
    // out.
    const std::size_t named = std::min(checks.flags.size(), kNamedInSummary);
    for (std::size_t i = 0; i < named; ++i) {
      const checks::LineFlag& flag = checks.flags[i];
      if (i > 0) text += S.namedSeparator;
      text += Fill(S.flaggedIssue, {Named(IssueOf(lines, flag.row)), Int(flag.line)});
    }
    if (checks.flags.size() > named) text += S.andMore;
  }
  // The direction of the whole file takes precedence, so a file is not also told that its latest
  // draw stands on the wrong line.
  if (checks.newestFirst) {
    text += S.newestFirst;
  } else if (checks.LastRowStale()) {
    text += Fill(S.latestNotLastAtCorner, {Named(IssueOf(lines, checks.latestRow)), Int(checks.latestLine)});
  }
  return text;
}

}  // namespace words
