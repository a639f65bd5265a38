#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "common/number_text.h"

namespace table {

// Texts appended one after another into blocks that never move: a text,
// once stored, stays where it is until the store is cleared, so that a view
// of one stays valid while others are added. Each text is kept with its size
// in front of it, so that a reference to it is one offset. The blocks are
// taken from the memory resource the store is made with; a copy's from the
// default one.
class TextStore {
 public:
  // Where a stored text lies.
  struct Ref {
    std::uint32_t offset = 0;
  };

  explicit TextStore(std::pmr::memory_resource* memory = std::pmr::get_default_resource());
  TextStore(const TextStore& other);
  TextStore& operator=(const TextStore& other);
  TextStore(TextStore&&) noexcept = default;
  TextStore& operator=(TextStore&&) noexcept = default;

  // The most bytes a store holds, its texts' sizes included.
  static constexpr std::uint32_t kMaxBytes = std::uint32_t{1} << 30;
  // The offsets below this one hold the empty text and the two-digit texts
  // "00" to "99", the numbers of every well-formed history, which are
  // stored once and shared, and then the first texts stored that fit.
  static constexpr std::uint32_t kNearBytes = std::uint32_t{1} << 14;
  // Where the shared texts lie: the empty one at offset 0, then "00" to
  // "99", four bytes apart, so that a text's number is its place divided by
  // four.
  static constexpr std::uint32_t kTwoDigitOffset = 1;
  static constexpr std::uint32_t kTwoDigitStride = 4;

  // Stores text, or finds it among the shared ones. Beyond kMaxBytes it
  // throws std::bad_alloc.
  [[gnu::always_inline]] Ref Add(std::string_view text) {
    if (const int value = common::TwoDigitValue(text); value >= 0) return Add(common::TwoDigits{value});
    if (text.empty()) return Ref{0};
    return Append(text);
  }
  // Add(common::TwoDigitText(number.value)): one of the shared texts.
  [[gnu::always_inline]] static Ref Add(common::TwoDigits number) {
    return Ref{kTwoDigitOffset + kTwoDigitStride * static_cast<unsigned>(number.value)};
  }

  // common::TwoDigitValue(Text(ref)), told by the reference alone: every
  // two-digit text is stored as one of the shared ones, and no other.
  [[gnu::always_inline]] static int TwoDigitValueOf(Ref ref) {
    const std::uint32_t shared = ref.offset - kTwoDigitOffset;
    return shared < kTwoDigitStride * 100 ? static_cast<int>(shared / kTwoDigitStride) : -1;
  }

  [[gnu::always_inline]] std::string_view Text(Ref ref) const {
    const char* const at = slots_[ref.offset >> kSlotShift] + (ref.offset & kSlotMask);
    const auto size = static_cast<unsigned char>(*at);
    return size == kLongSize ? LongText(at) : std::string_view(at + 1, size);
  }

  // Forgets every text.
  void Clear();

 private:
  // The offsets are cut into slots of 64 KiB. Slot 0 is the near block of
  // kNearBytes; any other block takes one slot, or as many as a longer text
  // needs, and slots_[k] is where slot k's bytes lie.
  static constexpr int kSlotShift = 16;
  static constexpr std::uint32_t kSlotSize = std::uint32_t{1} << kSlotShift;
  static constexpr std::uint32_t kSlotMask = kSlotSize - 1;
  // A text's size is one byte before it; a text of kLongSize bytes or more
  // has this byte and then its size in eight bytes.
  static constexpr unsigned char kLongSize = 255;

  // Bytes of the store's memory resource, given back to it.
  struct GiveBack {
    std::pmr::memory_resource* memory;
    std::size_t size;
    void operator()(char* bytes) const { memory->deallocate(bytes, size, 1); }
  };
  using Bytes = std::unique_ptr<char[], GiveBack>;
  // size bytes of the store's memory resource, left uninitialised.
  Bytes TakeBytes(std::size_t size) const {
    return Bytes(static_cast<char*>(memory_->allocate(size, 1)), GiveBack{memory_, size});
  }

  struct Block {
    Bytes bytes;
    std::size_t size = 0;  // a whole number of slots
    std::size_t used = 0;
  };
  // Inlined into the grid's writes, as the fill stores every issue so.
  Ref Append(std::string_view text);
  static std::string_view LongText(const char* at);
  // Appends a block of at least `bytes` bytes, left uninitialised.
  Block& NewBlock(std::size_t bytes);

  // Writes text after its size at `at`, which has room for both.
  static std::size_t Write(char* at, std::string_view text);

  std::pmr::memory_resource* memory_;
  Bytes near_;
  std::size_t nearUsed_ = 0;
  std::vector<Block> blocks_;
  std::vector<const char*> slots_;
};

inline std::size_t TextStore::Write(char* at, std::string_view text) {
  std::size_t header = 1;
  if (text.size() >= kLongSize) {
    *at = static_cast<char>(kLongSize);
    const std::uint64_t size = text.size();
    std::memcpy(at + 1, &size, sizeof size);
    header += sizeof size;
  } else {
    *at = static_cast<char>(text.size());
  }
  std::memcpy(at + header, text.data(), text.size());
  return header + text.size();
}

inline TextStore::Ref TextStore::Append(std::string_view text) {
  const std::size_t needed = (text.size() >= kLongSize ? 1 + sizeof(std::uint64_t) : 1) + text.size();
  if (kNearBytes - nearUsed_ >= needed) {
    const auto offset = static_cast<std::uint32_t>(nearUsed_);
    nearUsed_ += Write(near_.get() + nearUsed_, text);
    return Ref{offset};
  }
  if (blocks_.empty() || blocks_.back().size - blocks_.back().used < needed) NewBlock(needed);
  // The last block ends where the last slot does.
  Block& block = blocks_.back();
  const std::size_t offset = (slots_.size() << kSlotShift) - block.size + block.used;
  block.used += Write(block.bytes.get() + block.used, text);
  return Ref{static_cast<std::uint32_t>(offset)};
}

}  // namespace table
