#pragma once

#include <array>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "common/number_text.h"

namespace exclusion {

// The five exclusion numbers of every draw, indexed by draw 1 to N and slot
// 1 to 5. Each entry is a two-digit text from "01" to "16", or empty before
// it is set. The entries are taken from the memory resource the table is
// made with; a copy's from the default one.
class SlotTable {
 public:
  static constexpr int kSlots = 5;

  explicit SlotTable(std::pmr::memory_resource* memory = std::pmr::get_default_resource()) : entries_(memory) {}
  explicit SlotTable(int draws, std::pmr::memory_resource* memory = std::pmr::get_default_resource());

  std::pmr::memory_resource* Memory() const noexcept { return entries_.get_allocator().resource(); }

  int Draws() const noexcept { return draws_; }
  // Entry (draw, slot); an index outside the table is a subscript failure.
  // Both inlined, as every draw makes five of each.
  [[gnu::always_inline]] std::string_view Text(int draw, int slot) const {
    const int number = Number(draw, slot);
    return number ? common::TwoDigitText(number) : std::string_view();
  }
  // The entry's number, 1 to 16, or 0 while it is empty.
  [[gnu::always_inline]] int Number(int draw, int slot) const { return entries_[Index(draw, slot)]; }
  // Stores number, 1 to 16, as its two-digit text.
  [[gnu::always_inline]] void Set(int draw, int slot, int number) {
    entries_[Index(draw, slot)] = static_cast<unsigned char>(number);
  }

 private:
  // The entry's place in entries_, after checking both indices.
  std::size_t Index(int draw, int slot) const {
    if (draw < 1 || draw > Draws() || slot < 1 || slot > kSlots) OutOfRange(draw, slot);
    return static_cast<std::size_t>(draw - 1) * kSlots + static_cast<std::size_t>(slot - 1);
  }
  [[noreturn]] static void OutOfRange(int draw, int slot);
  // Kept apart from the entries' count, as every entry's index is checked
  // against it.
  int draws_ = 0;
  // n of each entry, 0 while it is empty.
  std::pmr::vector<unsigned char> entries_;
};

}  // namespace exclusion
