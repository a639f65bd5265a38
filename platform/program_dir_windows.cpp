#include <windows.h>

#include <string_view>

#include "platform/program_dir.h"
#include "common/windows_text.h"

namespace platform {

std::optional<std::string> ExecutableDir() {
  // The module's own file name, in a buffer grown until it fits: paths may
  // be as long as 32,767 UTF-16 units.
  std::wstring file(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, file.data(), static_cast<DWORD>(file.size()));
    if (length == 0) return std::nullopt;
    if (length < file.size()) {
      file.resize(length);
      break;
    }
    if (file.size() >= 32768) return std::nullopt;
    file.resize(2 * file.size());
  }
  const std::size_t backslash = file.rfind(L'\\');
  if (backslash == std::wstring::npos) return std::nullopt;
  return common::Utf8FromWide(std::wstring_view(file).substr(0, backslash));
}

}  // namespace platform
