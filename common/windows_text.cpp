/*
 * Converts text between UTF-8 and the system's UTF-16, and words system error codes through the
 * same conversion.
 */
#include "common/windows_text.h"

#include <windows.h>

namespace common {

std::wstring WideFromUtf8(std::string_view text) {
  // The system call rejects a length of 0, so empty text returns early.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // The first call only measures, the second fills. With the length passed explicitly, no
  // terminating NUL is counted.
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string utf8(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

std::string SystemMessage(unsigned long error) {
  wchar_t* words = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  // On failure no buffer was allocated, so there is nothing to free; the code's number stands in.
  if (length == 0) return "系统错误 " + std::to_string(error);
  std::wstring_view message(words, length);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' ')) {
    message.remove_suffix(1);
  }
  // Converted before LocalFree, since message still points into the system's buffer.
  std::string utf8 = Utf8FromWide(message);
  LocalFree(words);
  return utf8;
}

}  // namespace common
