#include <windows.h>

#include "platform/face_bitmaps.h"

namespace platform {

bool DrawsFaceBitmaps() {
  // Wine's ntdll names its version; Windows' has no such export.
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return !ntdll || !GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace platform
