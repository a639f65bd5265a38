#include "history/line_list.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "common/failure.h"

namespace history {

using common::Failure;
using common::FailureKind;

int LineList::LastIndex() const {
  if (spans_.empty()) throw Failure(FailureKind::SubscriptOutOfRange, "历史记录没有任何一期");
  return Count();
}

void LineList::NoEntry(int index) {
  throw Failure(FailureKind::SubscriptOutOfRange, "历史记录第 " + std::to_string(index) + " 条不存在");
}

void LineList::TooManyEntries() {
  throw Failure(FailureKind::Overflow, "历史记录超过 " + std::to_string(kMaxEntries) + " 条");
}

void LineList::Add(std::string_view line) {
  AddPart(text_.size(), line.size());
  text_.append(line);
}

void LineList::AdoptText(std::string text) {
  text_ = std::move(text);
  spans_.clear();
  // A line takes at least two bytes, its character and its end (the last
  // one may have no end): room for as many entries as the text can hold,
  // of which only those used are touched.
  spans_.reserve(std::min<std::size_t>(text_.size() / 2 + 1, kMaxEntries));
}

void LineList::AddPart(std::size_t offset, std::size_t length) {
  if (Count() >= kMaxEntries) TooManyEntries();
  if (offset + length > kMaxTextBytes) TooLongText();
  spans_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
}

void LineList::TooLongText() { throw std::bad_alloc(); }

int FileLineCounter::LineOf(int index) {
  const auto offset = static_cast<std::size_t>(lines_[index].data() - lines_.Text().data());
  // An entry lies within its line: every line that ends before it is taken.
  while (scanner_.Position() <= offset && scanner_.Next()) ++linesTaken_;
  return linesTaken_;
}

}  // namespace history
