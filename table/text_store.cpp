/*
 * Packs texts into blocks and addresses them by one offset running over all slots. Append opens a
 * block through NewBlock when the last lacks room, and NewBlock registers the slots by which Text
 * finds the bytes.
 */
#include "table/text_store.h"

#include <cstring>
#include <new>

#include "common/number_text.h"

namespace table {

TextStore::TextStore() { Clear(); }

TextStore::TextStore(const TextStore& other) {
  for (const Block& block : other.blocks_) {
    // Equal block sizes give equal slots, so a Ref from other reads the same text here.
    Block& copy = NewBlock(block.size);
    std::memcpy(copy.bytes.get(), block.bytes.get(), block.used);
    copy.used = block.used;
  }
}

TextStore& TextStore::operator=(const TextStore& other) {
  // The copy is complete before it is moved in, so a throw leaves this store unchanged.
  if (this != &other) *this = TextStore(other);
  return *this;
}

void TextStore::Clear() {
  blocks_.clear();
  slots_.clear();
  NewBlock(kSlotBytes);
  // Append, since Add would return the shared offsets without writing them; the order must match
  // SharedOffset.
  Append("");
  for (int number = 0; number < 100; ++number) Append(common::TwoDigitText(number));
}

TextStore::Block& TextStore::NewBlock(std::size_t bytes) {
  const std::size_t slots = (bytes + kSlotBytes - 1) / kSlotBytes;
  if ((slots_.size() + slots) * kSlotBytes > kMaxBytes) throw std::bad_alloc();
  // Left uninitialised: only the bytes written are ever touched.
  Block& block = blocks_.emplace_back(Block{std::make_unique_for_overwrite<char[]>(slots * kSlotBytes),
                                            slots * kSlotBytes, 0});
  for (std::size_t k = 0; k < slots; ++k) slots_.push_back(block.bytes.get() + k * kSlotBytes);
  return block;
}

TextStore::Ref TextStore::Append(std::string_view text) {
  const std::size_t needed = kSizeBytes + text.size();
  if (blocks_.back().size - blocks_.back().used < needed) NewBlock(needed);
  // The last block ends where the last slot does.
  Block& block = blocks_.back();
  // With two one-slot blocks and 10 bytes used in the second: 131072 - 65536 + 10 = 65546.
  const std::size_t offset = slots_.size() * kSlotBytes - block.size + block.used;
  const auto size = static_cast<std::uint32_t>(text.size());
  std::memcpy(block.bytes.get() + block.used, &size, kSizeBytes);
  std::memcpy(block.bytes.get() + block.used + kSizeBytes, text.data(), text.size());
  block.used += needed;
  return Ref{static_cast<std::uint32_t>(offset)};
}

}  // namespace table
