#pragma once

#include <optional>

#include "common/failure.h"

namespace testing_support {

// The failure that action threw; none where it threw nothing.
template <typename Action>
std::optional<common::Failure> FailureOf(Action&& action) {
  try {
    action();
  } catch (const common::Failure& failure) {
    return failure;
  }
  return std::nullopt;
}

}  // namespace testing_support
