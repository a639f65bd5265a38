#include "exclusion/slot_table.h"

#include <string>

#include "common/failure.h"
#include "common/number_text.h"

namespace exclusion {

SlotTable::SlotTable(int draws) : draws_(draws), entries_(static_cast<std::size_t>(draws) * kSlots) {}

void SlotTable::OutOfRange(int draw, int slot) {
  throw common::Failure(common::FailureKind::SubscriptOutOfRange,
                        "排除表第 " + std::to_string(draw) + " 期第 " + std::to_string(slot) + " 号");
}

std::string_view SlotTable::Text(int draw, int slot) const {
  const unsigned char number = entries_[Index(draw, slot)];
  return number ? common::TwoDigitText(number) : std::string_view();
}

void SlotTable::Set(int draw, int slot, int number) {
  entries_[Index(draw, slot)] = static_cast<unsigned char>(number);
}

}  // namespace exclusion
