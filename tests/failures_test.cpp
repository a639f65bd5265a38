// Each failure of the load as the user meets it: its kind first, then the
// file, the line as an editor counts it (empty lines included, as the flags
// count them), what is wrong and what to do.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>

#include "common/failure.h"
#include "failure_of.h"
#include "load/form.h"
#include "temp_dir.h"

namespace {

using common::FailureKind;

std::string Draws(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(2025000000 + i) + " 27 05 19 31 12 22 09\r\n";
  return text;
}

TEST(LoadFailure, TellsKindFileLineAndRemedy) {
  const struct {
    const char* what;
    std::string history;  // none: no file at all
    bool written = true;
    FailureKind kind;
    std::string told;    // what the message tells after the kind and the path
    std::string remedy;  // and the sentence that says what to do
  } cases[] = {
      {"too many draws", Draws(32768), true, FailureKind::Overflow, " 中的开奖记录超过 32767 期", "\n请删去最早的一些记录，只留最近的 32767 期"},
      {"too large", std::string((std::size_t{16} << 20) + 1, 'x'), true, FailureKind::FileTooLarge,
       "：16777217 字节", "\n历史记录文件只应有开奖记录，每行一期"},
      {"no file", "", false, FailureKind::FileNotFound, "", "请把历史记录文件 HisData.txt 放到程序所在的文件夹："},
      {"an empty file", "", true, FailureKind::SubscriptOutOfRange, " 中没有一期开奖记录",
       "\n请在其中每行写一期：期号、6 个红号和蓝号，以一个半角空格分隔"},
      {"only empty lines", "\r\n\r\n", true, FailureKind::SubscriptOutOfRange, " 中没有一期开奖记录", "\n请在其中每行写一期"},
      {"a line of spaces on line 9 after three empty lines", "\r\n\r\n\r\n" + Draws(5) + "    \r\n" + Draws(2), true,
       FailureKind::SubscriptOutOfRange, " 第 9 行只有空格，没有期号", "\n请删去这一行，或在其中写上这一期的开奖记录"},
      {"22 fields, three spaces between numbers, after three empty lines",
       "\r\n\r\n\r\n2025001   27   05   19   31   12   22   09\r\n", true, FailureKind::InvalidCell,
       " 第 4 行有 22 项，表格放不下：每行应为 8 项，期号、6 个红号和蓝号\n这一行的各项之间用了连续两个或更多空格",
       "\n应写作：2025001 27 05 19 31 12 22 09\n请改正这一行"},
      {"an overflow on line 50", Draws(49) + "2025050 40000 05 19 31 12 22 09\r\n" + Draws(3), true, FailureKind::Overflow,
       " 第 50 行的第 1 个红号“40000”太大，计算排除号时出错（数值超出 16 位整数范围）",
       "\n红号应为 01–33 的两位数：请改正这一项"},
      // The third red is read by no formula: a larger number there is not to blame.
      {"an overflow beside a larger red that no formula reads", "2025001 40000 05 99999 31 12 22 09\r\n", true,
       FailureKind::Overflow, " 第 1 行的第 1 个红号“40000”太大", "\n红号应为 01–33 的两位数"},
      {"a number too large to read", "\r\n2025001 1e999 05 19 31 12 22 09\r\n", true, FailureKind::Overflow,
       " 第 2 行的第 1 个红号“1e999”太大，计算排除号时出错（数字“1e999”过大）", "\n红号应为 01–33 的两位数"},
  };
  for (const auto& c : cases) {
    const testing_support::TempDir dir;
    const std::string path = (dir.path() / "HisData.txt").string();
    if (c.written) std::ofstream(path, std::ios::binary) << c.history;
    const auto failure = testing_support::FailureOf([&] { load::OnFormLoad(dir.path().string(), load::DesignMetrics()); });
    ASSERT_TRUE(failure) << c.what;
    EXPECT_EQ(failure->kind(), c.kind) << c.what;
    const std::string message = failure->what();
    const std::string start = std::string(common::Phrase(c.kind)) + "：" + path + c.told;
    EXPECT_EQ(message.rfind(start, 0), 0u) << c.what << ": " << message;
    EXPECT_NE(message.find(c.remedy), std::string::npos) << c.what << ": " << message;
    // Standard error tells the same.
    EXPECT_EQ(failure->written().rfind(start, 0), 0u) << c.what << ": " << failure->written();
  }
}

}  // namespace
