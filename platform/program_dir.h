#pragma once

#include <optional>
#include <string>

namespace platform {

// The folder of the running executable, with every link resolved, as the
// system names it; none where the system does not tell it.
std::optional<std::string> ExecutableDir();

}  // namespace platform
