// Whatever HisData.txt holds, the program shows the table or one named
// failure, within seconds, and writes nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "window/program.h"
#include "load/start_load.h"
#include "common/failure.h"
#include "history_files.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What one run showed. The defaults stand for a run that showed nothing, which fails a case that
// expects the table.
struct Outcome {
  bool table = false;   // the window was shown
  std::string message;  // or the message box's text
  int status = 0;
};

// Runs the program beside dir's HisData.txt; whatever it shows is painted
// once and then closed.
Outcome RunBeside(const fs::path& dir) {
  Outcome outcome;
  // Queued before RunProgram is called, because it can fire only once an event loop runs inside
  // that call.
  QTimer::singleShot(0, [&] {
    // With no modal widget open the pointer is null, the cast gives null too, and the search goes
    // on to the windows.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      outcome.message = box->text().toStdString();
      // The box waits for an answer, so without this click the run would not end.
      box->button(QMessageBox::Ok)->click();
      return;
    }
    // Qt lists hidden top-level widgets as well; counting one of them would report a table that
    // was not shown.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      outcome.table = true;
      w->grab();  // paints every cell in view
      // By default Qt leaves its event loop when the last visible window closes.
      w->close();
    }
  });
  // The box, though the offscreen platform shows it to nobody.
  outcome.status = window::RunProgram(load::StartLoad(dir.string()), window::FailureOutlet::MessageBox);
  return outcome;
}

// Reads in binary mode, so that line ends compare exactly. A file that cannot be opened gives an
// empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RandomBytes(std::size_t n) {
  // The seed is constant and the standard defines mt19937's output, so each run tests the same
  // bytes.
  std::mt19937 random(20261218);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

using testing_support::kLine;
using testing_support::Listing;

struct HostileCase {
  const char* name;
  std::string bytes;
  // What it must end in: "" for the table, else the failure's opening phrase;
  // "any" where either is right.
  std::string expected;
};

// Keeps failure messages to the case's name.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFileTest : public testing::TestWithParam<HostileCase> {
 protected:
  testing_support::TempDir temp_;
  const fs::path& dir_ = temp_.path();
};

TEST_P(HostileFileTest, EndsInTheTableOrANamedFailure) {
  const HostileCase& c = GetParam();
  testing_support::WriteFile(dir_ / "HisData.txt", c.bytes);
  // Taken after HisData.txt is written, so that a difference later can only come from the run.
  const auto before = Listing(dir_);

  // A steady clock is not moved by changes to the system time. The span covers loading, painting
  // and closing, but not writing the file.
  const auto start = std::chrono::steady_clock::now();
  const Outcome outcome = RunBeside(dir_);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  EXPECT_LT(seconds, 5.0) << "too slow";
  // "any" comes in here only when the table was shown; with no table it goes to the other branch,
  // which then asks for a known failure phrase.
  if (c.expected.empty() || (c.expected == "any" && outcome.table)) {
    EXPECT_TRUE(outcome.table) << "failed: " << outcome.message;
    EXPECT_EQ(outcome.status, 0);
  } else {
    EXPECT_FALSE(outcome.table);
    EXPECT_NE(outcome.status, 0);
    if (c.expected == "any") {
      bool named = false;
      // A further kind of failure that a load may end in has to be added to this list, or its
      // message counts as unnamed.
      for (auto kind :
           {common::FailureKind::FileNotFound, common::FailureKind::FileOpen, common::FailureKind::SubscriptOutOfRange,
            common::FailureKind::Overflow, common::FailureKind::InvalidCell}) {
        // rfind from position 0 can match only at the start, so this tests for a prefix without
        // searching the rest of the message.
        named = named || outcome.message.rfind(std::string(common::Phrase(kind)), 0) == 0;
      }
      EXPECT_TRUE(named) << outcome.message.substr(0, 200);
    } else {
      EXPECT_EQ(outcome.message.rfind(c.expected, 0), 0u) << outcome.message.substr(0, 200);
    }
  }
  // Nothing is written: the file keeps its bytes and nothing new lies beside it.
  EXPECT_EQ(ReadAll(dir_ / "HisData.txt"), c.bytes);
  // Compares paths only, so it tells of files added or removed; the bytes of HisData.txt are
  // compared above.
  EXPECT_EQ(Listing(dir_), before);

  // The peak belongs to the whole process and never falls, so a case can fail here because of one
  // that ran before it. Linux gives it in KiB, hence 1024 * 1024 for 1 GiB.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss, 1024L * 1024) << "peak memory above 1 GiB (KiB: " << usage.ru_maxrss << ")";
}

// Malformed fields alone still end in the table, as "2.5.5" and "--5" do, while numbers too large,
// such as 5000 nines or 1E999999999999, end in the overflow failure. OnlySpaces is one entry
// trimmed to "", not an empty history.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    testing::Values(HostileCase{"NulBytes", std::string("2008131 27 05 19 31 12 22 09\0\r\n\0\0\0\r\n", 38), ""},
                    HostileCase{"RandomBytes", RandomBytes(64 * 1024), "any"},
                    HostileCase{"InvalidUtf8InFields", "2008131 27 \xFF\x30\x35 19 31 12 22 \xC3\r\n", ""},
                    HostileCase{"OneLineOfManyMegabytes", std::string(16 << 20, '7'), ""},
                    HostileCase{"ManyMegabytesOfFields",
                                [] {
                                  std::string s;
                                  // 2 << 20 is 2097152 fields of three bytes each, all on one
                                  // line: about 6 MiB that strain the number of columns, not of
                                  // rows.
                                  for (int i = 0; i < (2 << 20); ++i) s += "05 ";
                                  return s;
                                }(),
                                "单元格位置无效"},
                    HostileCase{"RedOfMegabytesOfOneCandidate",
                                "2008131 " +
                                    [] {
                                      std::string s;
                                      // Has no spaces, so the 8 MiB stay a single field, unlike
                                      // the case above.
                                      for (int i = 0; i < (4 << 20); ++i) s += "05";
                                      return s;
                                    }() +
                                    " 09\r\n",
                                "溢出"},
                    HostileCase{"FiveThousandDigitRed", "2008131 27 " + std::string(5000, '9') + " 19 31 12 22 09\r\n",
                                "溢出"},
                    HostileCase{"LongIssue", std::string(200000, '2') + " 27 05 19 31 12 22 09\r\n", ""},
                    HostileCase{"LinesOfTabs", kLine + "\r\n\t\t\t\r\n\t \t\r\n", ""},
                    HostileCase{"LoneCrs", "2008131 27 05 19 31 12 22 09\r2008132 05 12 19 22 27 31 12\r\r\r", ""},
                    HostileCase{"MalformedNumbers", "2008131 1E1E1 2.5.5 --5 .5 12 22 09\r\n" + kLine + "\r\n", ""},
                    HostileCase{"HugeExponent", "2008131 1E999999999999 05 19 31 12 22 09\r\n", "溢出"},
                    HostileCase{"OnlySpaces", "     \r\n", "下标越界"}),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

}  // namespace
