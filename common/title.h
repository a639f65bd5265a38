#pragma once

namespace common {

// The window's fixed title, which its failure box and every line the
// program writes on standard error also begin with.
inline constexpr const char* kWindowTitle = "蓝号排除";

}  // namespace common
