#include "history/kept_line_counter.h"

#include <algorithm>
#include <cstring>

#include "history/line_list.h"

namespace history {

void KeptLineCounter::Take(std::string_view bytes) {
  if (!started_) {
    if (bytes.size() < 3) return;
    started_ = true;
    if (bytes.starts_with("\xEF\xBB\xBF")) pos_ = 3;
  }
  // The next LF and CR at or after pos_, searched again only once pos_
  // has passed them or new bytes may hold one, so that every byte is
  // scanned at most once for each.
  const auto find = [&](char c, std::size_t from) {
    const void* at = std::memchr(bytes.data() + from, c, bytes.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data()) : kNone;
  };
  if (nextLf_ == kNone) nextLf_ = find('\n', pos_);
  if (nextCr_ == kNone) nextCr_ = find('\r', pos_);
  while (pos_ < bytes.size()) {
    if (nextLf_ != kNone && nextLf_ < pos_) nextLf_ = find('\n', pos_);
    if (nextCr_ != kNone && nextCr_ < pos_) nextCr_ = find('\r', pos_);
    const std::size_t end = std::min(nextLf_, nextCr_);
    if (end == kNone) {
      hasCharacter_ = true;
      pos_ = bytes.size();
      break;
    }
    if ((hasCharacter_ || end > pos_) && ++kept_ > LineList::kMaxEntries) {
      LineList::TooManyEntries();
    }
    hasCharacter_ = false;
    pos_ = end + 1;
  }
}

}  // namespace history
