/*
 * Builds a failure's two messages from one kind: what() for the message box and written() for
 * standard error. Both pass through Compose, so they differ only in their detail.
 */
#include "common/failure.h"

#include "common/visible_text.h"

namespace common {

std::string_view Phrase(FailureKind kind) {
  switch (kind) {
    case FailureKind::FileNotFound: return "文件未找到";
    case FailureKind::FileOpen: return "文件无法打开";
    case FailureKind::SubscriptOutOfRange: return "下标越界";
    case FailureKind::Overflow: return "溢出";
    case FailureKind::InvalidCell: return "单元格位置无效";
    case FailureKind::FileTooLarge: return "文件过大";
    case FailureKind::OutOfMemory: return "内存不足";
    case FailureKind::Internal: return "内部错误";
  }
  return "错误";
}

// An empty detail leaves the phrase alone, without the colon.
static std::string Compose(FailureKind kind, std::string_view detail) {
  std::string text(Phrase(kind));
  if (!detail.empty()) {
    text += "：";
    text += detail;
  }
  return text;
}

// WrittenText has already escaped the detail; the second escaping in the constructor below finds
// only valid UTF-8 and changes nothing.
Failure::Failure(FailureKind kind, std::string_view detail)
    : Failure(kind, detail, WrittenText(detail, KeptControls::LineFeeds)) {}

Failure::Failure(FailureKind kind, std::string_view detail, std::string_view writtenDetail)
    : std::runtime_error(Compose(kind, EscapedNonUtf8(detail))),
      kind_(kind),
      written_(Compose(kind, EscapedNonUtf8(writtenDetail))) {}

}  // namespace common
