#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/number_text.h"

namespace table {

// The texts of a grid's cells, each stored once as it is written, and
// referred to by one offset. A stored text stays where it is until the store
// is cleared, so that a view of it stays valid while others are added. The
// empty text and the two-digit texts "00" to "99", which are all of a
// well-formed history's cells but its issues, are stored once in every store
// and shared.
class TextStore {
 public:
  // Where a stored text lies.
  struct Ref {
    std::uint32_t offset = 0;
  };

  TextStore();
  TextStore(const TextStore& other);
  TextStore& operator=(const TextStore& other);
  TextStore(TextStore&&) noexcept = default;
  TextStore& operator=(TextStore&&) noexcept = default;

  // The most bytes a store holds, its texts' sizes included: an offset
  // takes 30 bits.
  static constexpr std::uint32_t kMaxBytes = std::uint32_t{1} << 30;

  // Stores text, or finds it among the shared ones. Beyond kMaxBytes it
  // throws std::bad_alloc.
  Ref Add(std::string_view text) {
    if (text.empty()) return Ref{kEmptyOffset};
    if (const int number = common::TwoDigitValue(text); number >= 0) return Ref{SharedOffset(number)};
    return Append(text);
  }
  std::string_view Text(Ref ref) const {
    const char* at = slots_[ref.offset >> kSlotShift] + (ref.offset & (kSlotBytes - 1));
    std::uint32_t size;
    std::memcpy(&size, at, kSizeBytes);
    return std::string_view(at + kSizeBytes, size);
  }

  // Forgets every text but the shared ones.
  void Clear();

 private:
  // Offsets are cut into slots of 64 KiB; slots_[k] is where slot k's bytes
  // lie. A block takes one slot, or as many in a row as a longer text needs.
  static constexpr int kSlotShift = 16;
  static constexpr std::size_t kSlotBytes = std::size_t{1} << kSlotShift;

  // A text is stored as its size in four bytes and then its bytes.
  static constexpr std::size_t kSizeBytes = sizeof(std::uint32_t);
  // Where the shared texts lie in every store: the empty one first, then
  // "00" to "99".
  static constexpr std::uint32_t kEmptyOffset = 0;
  static constexpr std::uint32_t SharedOffset(int number) {
    return static_cast<std::uint32_t>(kSizeBytes + (kSizeBytes + 2) * static_cast<std::size_t>(number));
  }

  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;  // a whole number of slots
    std::size_t used = 0;
  };
  // Appends a block of at least `bytes` bytes and gives it its slots.
  Block& NewBlock(std::size_t bytes);
  // Appends text, after its size, to the last block.
  Ref Append(std::string_view text);

  std::vector<Block> blocks_;
  std::vector<const char*> slots_;
};

}  // namespace table
