/*
 * Sizes the table, gives its numbers as text and raises the failure that Index in the header calls
 * for when a draw or slot lies outside the table.
 */
#include "exclusion/slot_table.h"

#include <string>

#include "common/failure.h"
#include "common/number_text.h"

namespace exclusion {

SlotTable::SlotTable(int draws) : draws_(draws), entries_(static_cast<std::size_t>(draws) * kSlots) {}

std::string_view SlotTable::Text(int draw, int slot) const {
  const int number = Number(draw, slot);
  // 0 marks an entry not yet set, which gives empty text.
  return number ? common::TwoDigitText(number) : std::string_view();
}

void SlotTable::OutOfRange(int draw, int slot) {
  throw common::Failure(common::FailureKind::SubscriptOutOfRange,
                        "排除表第 " + std::to_string(draw) + " 期第 " + std::to_string(slot) + " 号");
}

}  // namespace exclusion
