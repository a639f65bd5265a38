#include <windows.h>

#include <algorithm>

#include "common/failure.h"
#include "history/history_file.h"
#include "common/windows_text.h"

namespace history {

HistoryFile::HistoryFile(const std::string& path) : path_(path) {
  // Shared with writers, as a file another program keeps open may be; a
  // folder opens too (backup semantics), to be refused as no regular file.
  const HANDLE file = CreateFileW(common::WideFromUtf8(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) NotFound(path);
    CannotOpen(path, common::SystemMessage(error));
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  BY_HANDLE_FILE_INFORMATION info{};
  // A pipe or a device has no file information worth asking for.
  if (GetFileType(file) == FILE_TYPE_DISK) {
    if (!GetFileInformationByHandle(file, &info)) {
      const DWORD error = GetLastError();
      CloseHandle(file);
      CannotOpen(path, common::SystemMessage(error));
    }
    regular_ = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    statedSize_ = std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
    // A file time counts tenths of microseconds since 1601-01-01 UTC.
    const std::uint64_t written = std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 | info.ftLastWriteTime.dwLowDateTime;
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
    modifiedSeconds_ = static_cast<std::int64_t>(written / 10000000) - kSecondsFrom1601To1970;
  }
}

HistoryFile::~HistoryFile() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

std::size_t HistoryFile::Read(char* buffer, std::size_t size) {
  // One call reads at most what a DWORD counts.
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, ask, &got, nullptr)) {
    CannotOpen(path_, common::SystemMessage(GetLastError()));
  }
  return got;
}

}  // namespace history
