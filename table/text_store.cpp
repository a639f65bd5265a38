#include "table/text_store.h"

#include <array>
#include <cstring>
#include <limits>
#include <new>

namespace table {

namespace {

// Slot 0 of every store: the empty text, then "00" to "99", each after its size.
constexpr std::array<char, 1 + 3 * 100> kSharedTexts = [] {
  std::array<char, 1 + 3 * 100> texts{};
  for (int n = 0; n < 100; ++n) {
    const std::string_view text = common::TwoDigitText(n);
    texts[static_cast<std::size_t>(1 + 3 * n)] = 2;
    texts[static_cast<std::size_t>(2 + 3 * n)] = text[0];
    texts[static_cast<std::size_t>(3 + 3 * n)] = text[1];
  }
  return texts;
}();

}  // namespace

TextStore::TextStore() { slots_.push_back(kSharedTexts.data()); }

TextStore::TextStore(const TextStore& other) : TextStore() {
  blocks_.reserve(other.blocks_.size());
  for (const Block& block : other.blocks_) {
    Block& copy = NewBlock(block.size);
    std::memcpy(copy.bytes.get(), block.bytes.get(), block.used);
    copy.used = block.used;
  }
}

TextStore& TextStore::operator=(const TextStore& other) {
  if (this != &other) *this = TextStore(other);
  return *this;
}

void TextStore::Clear() {
  blocks_.clear();
  slots_.resize(1);
}

TextStore::Block& TextStore::NewBlock(std::size_t bytes) {
  const std::size_t slots = (bytes + kSlotMask) >> kSlotShift;
  if ((slots_.size() + slots) << kSlotShift > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  // Only the bytes written are ever touched.
  Block& block =
      blocks_.emplace_back(Block{std::make_unique_for_overwrite<char[]>(slots << kSlotShift), slots << kSlotShift, 0});
  for (std::size_t k = 0; k < slots; ++k) slots_.push_back(block.bytes.get() + (k << kSlotShift));
  return block;
}

TextStore::Ref TextStore::Append(std::string_view text) {
  const bool isLong = text.size() >= kLongSize;
  const std::size_t header = isLong ? 1 + sizeof(std::uint64_t) : 1;
  if (blocks_.empty() || blocks_.back().size - blocks_.back().used < header + text.size()) {
    NewBlock(header + text.size());
  }
  // The last block ends where the last slot does.
  Block& block = blocks_.back();
  const std::size_t offset = (slots_.size() << kSlotShift) - block.size + block.used;
  char* at = block.bytes.get() + block.used;
  if (isLong) {
    *at = static_cast<char>(kLongSize);
    const std::uint64_t size = text.size();
    std::memcpy(at + 1, &size, sizeof size);
  } else {
    *at = static_cast<char>(text.size());
  }
  std::memcpy(at + header, text.data(), text.size());
  block.used += header + text.size();
  return Ref{static_cast<std::uint32_t>(offset)};
}

std::string_view TextStore::LongText(const char* at) {
  std::uint64_t size;
  std::memcpy(&size, at + 1, sizeof size);
  return std::string_view(at + 1 + sizeof size, static_cast<std::size_t>(size));
}

}  // namespace table
