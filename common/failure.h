#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// What went wrong. Each kind has a fixed phrase that opens its message.
enum class FailureKind {
  FileNotFound,         // 文件未找到
  FileOpen,             // 文件无法打开
  SubscriptOutOfRange,  // 下标越界
  Overflow,             // 溢出
  InvalidCell,          // 单元格位置无效
  FileTooLarge,         // 文件过大
  OutOfMemory,          // 内存不足
  Internal,             // 内部错误
};

std::string_view Phrase(FailureKind kind);

// The program's one failure type. The start-up's one catch (RunProgram) shows
// what() in a message box and ends the program with status 1.
class Failure : public std::runtime_error {
 public:
  // The message is the kind's phrase, then "：" and the detail if there is
  // one, its bytes that are not UTF-8 as \xNN. Written on standard error,
  // the detail's control characters but its line feeds show as pictures.
  Failure(FailureKind kind, std::string_view detail);
  // The same, with the detail as written on standard error given apart:
  // where it names a path, whose every control character shows there.
  Failure(FailureKind kind, std::string_view detail, std::string_view writtenDetail);

  FailureKind kind() const noexcept { return kind_; }
  // The message as written on standard error (what() is the message box's).
  const std::string& written() const noexcept { return written_; }

  // The draw row (1 to N) whose line it arose on, 0 where none: set where
  // the table is worked row by row, so that the load can name the line.
  int row() const noexcept { return row_; }
  void SetRow(int row) noexcept { row_ = row; }

 private:
  FailureKind kind_;
  std::string written_;
  int row_ = 0;
};

}  // namespace common
