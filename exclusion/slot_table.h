#pragma once

#include <string_view>
#include <vector>

namespace exclusion {

// The five exclusion numbers of every draw, indexed by draw 1 to N and slot
// 1 to 5, and whether each failed: whether the next draw's blue proved it
// wrong. Each number's text is a two-digit text from "01" to "16", or empty
// before it is set. An index outside the table is a subscript failure.
class SlotTable {
 public:
  static constexpr int kSlots = 5;

  SlotTable() = default;
  explicit SlotTable(int draws);

  int Draws() const noexcept { return draws_; }
  // Entry (draw, slot) as its text.
  std::string_view Text(int draw, int slot) const;
  // The entry's number, 1 to 16, or 0 while it is empty.
  int Number(int draw, int slot) const { return entries_[Index(draw, slot)].number; }
  // Stores number, 1 to 16.
  void Set(int draw, int slot, int number) { entries_[Index(draw, slot)].number = static_cast<unsigned char>(number); }

  bool Failed(int draw, int slot) const { return entries_[Index(draw, slot)].failed; }
  void MarkFailed(int draw, int slot) { entries_[Index(draw, slot)].failed = true; }

 private:
  struct Entry {
    unsigned char number = 0;
    bool failed = false;
  };
  // The entry's place in entries_, after checking both indices.
  std::size_t Index(int draw, int slot) const {
    if (draw < 1 || draw > draws_ || slot < 1 || slot > kSlots) OutOfRange(draw, slot);
    return static_cast<std::size_t>(draw - 1) * kSlots + static_cast<std::size_t>(slot - 1);
  }
  [[noreturn]] static void OutOfRange(int draw, int slot);

  int draws_ = 0;
  std::vector<Entry> entries_;
};

}  // namespace exclusion
