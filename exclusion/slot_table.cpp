#include "exclusion/slot_table.h"

#include <string>

#include "common/failure.h"

namespace exclusion {

SlotTable::SlotTable(int draws, std::pmr::memory_resource* memory)
    : draws_(draws), entries_(static_cast<std::size_t>(draws) * kSlots, memory) {}

void SlotTable::OutOfRange(int draw, int slot) {
  throw common::Failure(common::FailureKind::SubscriptOutOfRange,
                        "排除表第 " + std::to_string(draw) + " 期第 " + std::to_string(slot) + " 号");
}

}  // namespace exclusion
