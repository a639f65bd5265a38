#include "table/text_store.h"

#include <array>
#include <cstring>
#include <new>

namespace table {

namespace {

// The start of every store: the empty text, then "00" to "99", each after
// its size and followed by bytes that no text uses.
constexpr std::array<char, TextStore::kTwoDigitOffset + TextStore::kTwoDigitStride * 100> kSharedTexts = [] {
  std::array<char, TextStore::kTwoDigitOffset + TextStore::kTwoDigitStride * 100> texts{};
  for (int n = 0; n < 100; ++n) {
    const std::string_view text = common::TwoDigitText(n);
    const std::size_t at = TextStore::kTwoDigitOffset + TextStore::kTwoDigitStride * static_cast<std::size_t>(n);
    texts[at] = static_cast<char>(text.size());
    texts[at + 1] = text[0];
    texts[at + 2] = text[1];
  }
  return texts;
}();

}  // namespace

TextStore::TextStore(std::pmr::memory_resource* memory)
    : memory_(memory), near_(TakeBytes(kNearBytes)), nearUsed_(kSharedTexts.size()) {
  std::memcpy(near_.get(), kSharedTexts.data(), kSharedTexts.size());
  slots_.push_back(near_.get());
}

TextStore::TextStore(const TextStore& other) : TextStore() {
  std::memcpy(near_.get(), other.near_.get(), other.nearUsed_);
  nearUsed_ = other.nearUsed_;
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
  nearUsed_ = kSharedTexts.size();
  blocks_.clear();
  slots_.resize(1);
}

TextStore::Block& TextStore::NewBlock(std::size_t bytes) {
  const std::size_t slots = (bytes + kSlotMask) >> kSlotShift;
  if ((slots_.size() + slots) << kSlotShift > kMaxBytes) throw std::bad_alloc();
  // Only the bytes written are ever touched.
  Block& block =
      blocks_.emplace_back(Block{TakeBytes(slots << kSlotShift), slots << kSlotShift, 0});
  for (std::size_t k = 0; k < slots; ++k) slots_.push_back(block.bytes.get() + (k << kSlotShift));
  return block;
}

std::string_view TextStore::LongText(const char* at) {
  std::uint64_t size;
  std::memcpy(&size, at + 1, sizeof size);
  return std::string_view(at + 1 + sizeof size, static_cast<std::size_t>(size));
}

}  // namespace table
