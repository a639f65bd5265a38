#include "history/history.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "common/failure.h"
#include "common/visible_text.h"
#include "history/history_file.h"
#include "history/line_scanner.h"
#include "history/text_decoding.h"

namespace history {

using common::Failure;
using common::FailureKind;

std::string HistoryPath(std::string_view programDir) {
  std::string path(programDir);
  path += kPathSeparator;
  path += kHistoryFileName;
  return path;
}

LineList ParseHistory(std::string bytes) {
  const std::string_view start(bytes);
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
    bytes = Utf16ToUtf8(start.substr(2), start[0] == '\xFE');
  } else {
    if (start.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    if (!IsUtf8(bytes)) bytes.assign(Gb18030ToUtf8(bytes));
  }

  LineList lines;
  lines.AdoptText(std::move(bytes));
  const std::string_view all = lines.Text();
  LineScanner scanner(all);
  while (const std::optional<std::string_view> line = scanner.Next()) {
    // The empty-line test is made on the line as read: a line of spaces
    // stays, as an empty entry.
    if (line->empty()) continue;
    std::size_t first = static_cast<std::size_t>(line->data() - all.data()), last = first + line->size();
    while (first < last && all[first] == ' ') ++first;
    while (last > first && all[last - 1] == ' ') --last;
    lines.AddPart(first, last - first);
  }
  return lines;
}

void NotFound(const std::string& path) {
  // The path's folder is the program's, where the file belongs.
  const std::size_t separator = path.rfind(kPathSeparator);
  const std::string folder = separator == std::string::npos ? std::string(".") : path.substr(0, separator);
  const std::string put = "\n请把历史记录文件 " + std::string(kHistoryFileName) + " 放到程序所在的文件夹：";
  throw Failure(FailureKind::FileNotFound, path + put + folder,
                common::WrittenText(path) + put + common::WrittenText(folder));
}

void CannotOpen(const std::string& path, const std::string& reason) {
  throw Failure(FailureKind::FileOpen, path + "：" + reason, common::WrittenText(path) + "：" + common::WrittenText(reason));
}

void NotRegular(const std::string& path) { CannotOpen(path, "不是普通文件"); }

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
static_assert(kMaxHistoryBytes % kMiB == 0, "the largest file is told in whole MiB");

// Ends the load with the failure of a file larger than a history may be.
[[noreturn]] void TooLarge(const std::string& path, std::uint64_t bytes, bool atLeast) {
  const std::string size = "：" + std::string(atLeast ? "至少 " : "") + std::to_string(bytes) +
                           " 字节，历史记录文件至多 " + std::to_string(kMaxHistoryBytes) + " 字节（" +
                           std::to_string(kMaxHistoryBytes / kMiB) + " MiB）";
  throw Failure(FailureKind::FileTooLarge, path + size, common::WrittenText(path) + size);
}

}  // namespace

LineList LoadHistory(const std::string& path, std::int64_t* modifiedSeconds) {
  HistoryFile file(path);
  if (!file.IsRegular()) NotRegular(path);
  if (modifiedSeconds) *modifiedSeconds = file.ModifiedSeconds();
  const std::uint64_t statedSize = file.StatedSize();
  if (statedSize > kMaxHistoryBytes) TooLarge(path, statedSize, false);

  // Read in one go into one buffer of the file's size and a byte more, to
  // see its end; a file that grows meanwhile is read on up to the bound.
  std::string bytes(static_cast<std::size_t>(statedSize) + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) {
      if (size > kMaxHistoryBytes) break;
      bytes.resize(std::min<std::size_t>(2 * size, kMaxHistoryBytes + 1));
    }
    const std::size_t got = file.Read(bytes.data() + size, bytes.size() - size);
    if (got == 0) break;
    size += got;
  }
  if (size > kMaxHistoryBytes) {
    // Grown past the bound: given up there, or at its draw one too many if
    // that comes first, which the parse of the bound's worth tells.
    bytes.resize(kMaxHistoryBytes);
    ParseHistory(std::move(bytes));
    TooLarge(path, size, true);
  }
  bytes.resize(size);
  return ParseHistory(std::move(bytes));
}

}  // namespace history
