// Built without the fuzzer's coverage (see CMakeLists.txt): the twins only
// check, and the inputs are to be steered by the program's own branches.
#include "fuzz/plain_twins.h"

#include "tests/plain_rules.h"

namespace fuzz {

std::optional<common::FailureKind> PlainFailure(const history::LineList& lines) {
  return testing_support::PlainTableOf(lines).failure;
}

std::string PlainDifference(const history::LineList& lines, const table::Grid& grid) {
  const testing_support::PlainTable plain = testing_support::PlainTableOf(lines);
  if (plain.failure) return "the plain rules fail";
  return testing_support::PlainDifference(plain, grid);
}

}  // namespace fuzz
