// Whatever lies at the history's place, the window's load ends quickly in
// the table or a named failure, in memory bounded by the file's size.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "load/form.h"
#include "common/failure.h"
#include "failure_of.h"
#include "history_files.h"
#include "history/history.h"
#include "history/text_decoding.h"
#include "temp_dir.h"
#include "tools/sample_history.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FailureOf;

using testing_support::kLine;
using testing_support::Listing;
using testing_support::WriteFile;

#ifndef _WIN32
// A child process that runs `work` until it is killed.
class Child {
 public:
  explicit Child(const std::function<void()>& work) : pid_(fork()) {
    if (pid_ == 0) {
      work();
      _exit(0);
    }
  }
  ~Child() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_;
};
#else
// No second process on Windows: the cases that need one are POSIX only.
class Child {};
#endif

struct LoadCase {
  const char* name;
  // Puts HisData.txt into the folder; may start a child that goes on meanwhile.
  std::function<std::unique_ptr<Child>(const fs::path& dir)> place;
  // The failure's message as it begins, without the path and then the
  // folder where it names them; "" for the table.
  std::string expected;
  // Whether that is the whole message.
  bool whole = false;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadTest : public testing::TestWithParam<LoadCase> {
 protected:
  testing_support::TempDir temp_;
};

TEST_P(LoadTest, EndsInTheTableOrANamedFailure) {
  const fs::path& dir = temp_.path();
  const std::string path = history::HistoryPath(dir.string());
  const std::unique_ptr<Child> child = GetParam().place(dir);
  const std::set<std::string> before = Listing(dir);

  const auto start = std::chrono::steady_clock::now();
  const auto failure = FailureOf([&] { load::OnFormLoad(dir.string(), load::DesignMetrics()); });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // A bound for a hang, far above what any case takes.
  EXPECT_LT(seconds, 5.0);
  const std::string& expected = GetParam().expected;
  if (expected.empty()) {
    EXPECT_FALSE(failure) << failure->what();
  } else {
    ASSERT_TRUE(failure) << "no failure";
    std::string message = failure->what();
    for (const std::string& named : {path, dir.string()}) {
      if (const std::size_t at = message.find(named); at != std::string::npos) message.erase(at, named.size());
    }
    EXPECT_EQ(message.rfind(expected, 0), 0u) << message;
    if (GetParam().whole) {
      EXPECT_EQ(message, expected);
    }
  }
  // Nothing is written: no name appears or goes, down the folders too.
  EXPECT_EQ(Listing(dir), before);
}

std::unique_ptr<Child> Writes(const fs::path& dir, const std::string& bytes) {
  WriteFile(dir / "HisData.txt", bytes);
  return nullptr;
}

#ifndef _WIN32
std::unique_ptr<Child> LinkTo(const fs::path& dir, const fs::path& target) {
  fs::create_symlink(target, dir / "HisData.txt");
  return nullptr;
}

// A Unix socket bound at the history's place, which open() refuses.
std::unique_ptr<Child> Socket(const fs::path& dir) {
  const std::string path = (dir / "HisData.txt").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  EXPECT_LT(path.size(), sizeof address.sun_path);
  path.copy(address.sun_path, sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  close(fd);
  return nullptr;
}

// A FIFO, with a child that writes draws into it for as long as it can.
std::unique_ptr<Child> FifoWithWriter(const fs::path& dir) {
  const fs::path fifo = dir / "HisData.txt";
  mkfifo(fifo.c_str(), 0600);
  return std::make_unique<Child>([fifo] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    const std::string line = kLine + "\n";
    while (fd >= 0 && write(fd, line.data(), line.size()) > 0) {
    }
  });
}

// A file that grows without end; the load starts once it holds more draws
// than a history can.
std::unique_ptr<Child> GrowingFile(const fs::path& dir) {
  const fs::path file = dir / "HisData.txt";
  WriteFile(file, "");
  const std::string line = kLine + "\n";
  auto child = std::make_unique<Child>([file, line] {
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND);
    std::string block;
    for (int i = 0; i < 1000; ++i) block += line;
    // Past the history's 32,767 draws at once, then on and on, but slowly
    // enough that the file is still far below the size bound when the load
    // looks at it, however busy the machine.
    for (int blocks = 0; fd >= 0 && write(fd, block.data(), block.size()) > 0; ++blocks) {
      if (blocks >= 34) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  while (!fs::exists(file) || fs::file_size(file) < 33000 * line.size()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return child;
}

#endif

std::string Zeros(std::size_t n) { return std::string(n, '0'); }

INSTANTIATE_TEST_SUITE_P(
    Places, LoadTest,
    testing::Values(
        LoadCase{"Folder",
                 [](const fs::path& dir) {
                   fs::create_directory(dir / "HisData.txt");
                   return std::unique_ptr<Child>();
                 },
                 "文件无法打开：：不是普通文件"},
        LoadCase{"SparseFourGigabytes",
                 [](const fs::path& dir) {
                   WriteFile(dir / "HisData.txt", kLine);
                   fs::resize_file(dir / "HisData.txt", std::uintmax_t{4} << 30);
                   return std::unique_ptr<Child>();
                 },
                 "文件过大：：4294967296 字节，历史记录文件至多 16777216 字节"},
        LoadCase{"OneByteOverTheBound",
                 [](const fs::path& dir) { return Writes(dir, std::string(history::kMaxHistoryBytes + 1, '7')); },
                 "文件过大：：16777217 字节"},
        // 10^-100001 times 10^1000000 is 10^899999.
        LoadCase{"HugeExponentOfATinyMantissa",
                 [](const fs::path& dir) { return Writes(dir, "0 0." + Zeros(100000) + "1E1000000 0\n"); }, "溢出"},
        // 10^100000 times 10^-1000000000 is 0: the exponent saturates.
        LoadCase{"TinyExponentOfAHugeMantissa",
                 [](const fs::path& dir) { return Writes(dir, "0 1" + Zeros(100000) + "E-1000000000 0\n"); }, ""},
        LoadCase{"ExponentOfManyDigits",
                 [](const fs::path& dir) { return Writes(dir, "0 27 1E" + std::string(100000, '9') + " 0\n"); },
                 "溢出"},
        // Above U+10FFFF: not UTF-8, so the file is read as GB18030.
        LoadCase{"CodePointAboveUnicode",
                 [](const fs::path& dir) { return Writes(dir, "\xF4\x90\x80\x80 27 05 19 31 12 22 09\n"); }, ""}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

#ifndef _WIN32
// FIFOs, devices, symbolic links and a file that another process keeps
// growing.
INSTANTIATE_TEST_SUITE_P(
    PosixPlaces, LoadTest,
    testing::Values(
        LoadCase{"FifoWithoutWriter",
                 [](const fs::path& dir) {
                   mkfifo((dir / "HisData.txt").c_str(), 0600);
                   return std::unique_ptr<Child>();
                 },
                 "文件无法打开：：不是普通文件"},
        LoadCase{"FifoWithWriter", FifoWithWriter, "文件无法打开：：不是普通文件"},
        LoadCase{"LinkToDevZero", [](const fs::path& dir) { return LinkTo(dir, "/dev/zero"); },
                 "文件无法打开：：不是普通文件"},
        LoadCase{"LinkToDevNull", [](const fs::path& dir) { return LinkTo(dir, "/dev/null"); },
                 "文件无法打开：：不是普通文件"},
        LoadCase{"Socket", Socket, "文件无法打开：：不是普通文件\n请让它成为本用户可读的普通文件（不是文件夹），或指向这样一个文件的链接", true},
        // The link's target is not created: the listing stays as it was.
        LoadCase{"DanglingLink", [](const fs::path& dir) { return LinkTo(dir, dir / "elsewhere.txt"); },
                 "文件未找到：\n请把历史记录文件 HisData.txt 放到程序所在的文件夹：", true},
        LoadCase{"LinkToARegularFile",
                 [](const fs::path& dir) {
                   WriteFile(dir / "draws.txt", kLine);
                   fs::create_symlink(dir / "draws.txt", dir / "HisData.txt");
                   return std::unique_ptr<Child>();
                 },
                 ""},
        LoadCase{"GrowingFile", GrowingFile, "溢出： 中的开奖记录超过 32767 期"}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// One file mapped into this process thousands of times, at a path of some
// 4,000 characters: the system's list of the process's mappings,
// /proc/self/maps, is then a regular file that states no size and reads on
// for 17 MiB, a file that grows past the bound while it is read, with no
// race, in lines of 4,000 bytes. /proc/self/smaps tells the same mappings in
// many short lines more.
class ManyMappings {
 public:
  explicit ManyMappings(const fs::path& dir) {
    fs::path path = dir;
    while (path.string().size() < 3700) path /= std::string(200, 'd');
    fs::create_directories(path);
    path /= "mapped";
    WriteFile(path, "x");
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Each maps the file's first page, so that no two merge into one.
    for (int i = 0; fd >= 0 && i < 4600; ++i) {
      void* const page = mmap(nullptr, kPage, PROT_READ, MAP_PRIVATE, fd, 0);
      if (page != MAP_FAILED) pages_.push_back(page);
    }
    if (fd >= 0) close(fd);
  }
  ~ManyMappings() {
    for (void* const page : pages_) munmap(page, kPage);
  }
  ManyMappings(const ManyMappings&) = delete;
  ManyMappings& operator=(const ManyMappings&) = delete;

 private:
  static constexpr std::size_t kPage = 4096;
  std::vector<void*> pages_;
};

// What `work` gives, run in a child process: a test that leaves this
// process's heap grown and free would let a later memory limit pass.
std::string InAChild(const std::function<std::string()>& work) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    const std::string told = work();
    for (std::size_t done = 0; done < told.size();) {
      const ssize_t n = write(ends[1], told.data() + done, told.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(ends[1]);
  std::string told;
  char buffer[4096];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) told.append(buffer, static_cast<std::size_t>(n));
  close(ends[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? told : "the child failed";
}

// Grown past the bound while it is read, a file is read no further: it ends
// where its first 16 MiB hold a draw too many, and else as too large.
TEST(LoadHistory, ReadsAFileGrowingPastTheBoundUpToIt) {
  testing_support::TempDir temp;
  const std::string told = InAChild([&] {
    const ManyMappings mappings(temp.path());
    std::string messages;
    for (const char* file : {"/proc/self/maps", "/proc/self/smaps"}) {
      const auto failure = FailureOf([&] { history::LoadHistory(file); });
      messages += (failure ? failure->what() : "no failure") + std::string("\n");
    }
    return messages;
  });
  const std::size_t end = told.find('\n');
  ASSERT_NE(end, std::string::npos) << told;
  EXPECT_EQ(told.rfind("文件过大：/proc/self/maps：至少 16777217 字节，历史记录文件至多 16777216 字节", 0), 0u) << told;
  EXPECT_EQ(told.substr(end + 1), "溢出：历史记录超过 32767 条\n") << told;
}

// The reason in the failure's message for a history that is a loop of
// links, loaded with the locale named as the user's in the environment;
// nothing where the system has no such locale.
std::optional<std::string> LoopMessageIn(const std::string& locale) {
  if (const locale_t made = newlocale(LC_ALL_MASK, locale.c_str(), locale_t{})) {
    freelocale(made);
  } else {
    return std::nullopt;
  }
  testing_support::TempDir temp;
  fs::create_symlink(temp.path() / "HisData.txt", temp.path() / "HisData.txt");
  const char* language = std::getenv("LANGUAGE");
  const std::optional<std::string> languageWas = language ? std::optional<std::string>(language) : std::nullopt;
  const char* all = std::getenv("LC_ALL");
  const std::optional<std::string> allWas = all ? std::optional<std::string>(all) : std::nullopt;
  unsetenv("LANGUAGE");
  setenv("LC_ALL", locale.c_str(), 1);
  std::string message;
  const auto failure = FailureOf([&] { history::LoadHistory(history::HistoryPath(temp.path().string())); });
  message = failure ? failure->what() : "no failure";
  if (languageWas) setenv("LANGUAGE", languageWas->c_str(), 1);
  if (allWas) {
    setenv("LC_ALL", allWas->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  const std::size_t reason = message.rfind("：");
  return reason == std::string::npos ? message : message.substr(reason + std::strlen("："));
}

// The system words its reason in the charset of the user's locale; the
// message tells it in UTF-8, as in the same language's UTF-8 locale.
TEST(LoadHistory, TellsTheSystemsReasonInUtf8) {
  const std::optional<std::string> english = LoopMessageIn("C");
  int tried = 0;
  for (const auto& [locale, utf8Locale] : {std::pair{"zh_CN.GB18030", "zh_CN.UTF-8"},
                                           std::pair{"zh_TW.BIG5", "zh_TW.UTF-8"},
                                           std::pair{"es_ES.ISO-8859-1", "es_ES.UTF-8"}}) {
    const std::optional<std::string> told = LoopMessageIn(locale), utf8 = LoopMessageIn(utf8Locale);
    // Without the locales or the system's words in that language.
    if (!told || !utf8 || *utf8 == english) continue;
    ++tried;
    EXPECT_TRUE(history::IsUtf8(*told)) << locale;
    EXPECT_EQ(*told, *utf8) << locale;
  }
  if (tried == 0) GTEST_SKIP() << "none of the locales is here (scripts/setup.sh test makes them)";
}

// On standard error a folder's name shows every control and every byte that
// is not UTF-8, and the message keeps its own lines; the box shows the name
// as it is but for those bytes, which it would show as U+FFFD.
TEST(LoadHistory, WritesEveryPathLegibly) {
  testing_support::TempDir temp;
  const fs::path dir = temp.path() / "a\nb\x1B" "c\xFF";
  fs::create_directory(dir);
  const auto failure = FailureOf([&] { history::LoadHistory(history::HistoryPath(dir.string())); });
  ASSERT_TRUE(failure);
  const std::string put = "\n请把历史记录文件 HisData.txt 放到程序所在的文件夹：";
  const std::string written = temp.path().string() + "/a␊b␛c\\xFF";
  EXPECT_EQ(failure->written(), "文件未找到：" + written + "/HisData.txt" + put + written);
  const std::string shown = temp.path().string() + "/a\nb\x1B" "c\\xFF";
  EXPECT_EQ(std::string(failure->what()), "文件未找到：" + shown + "/HisData.txt" + put + shown);
}
#endif

// Out of memory in the load is the named failure, not an abort: a child
// process with too little address space for a large history tells what it
// ended in through its exit status and a pipe.
TEST(LoadUnderAMemoryLimit, EndsInTheNamedFailure) {
#if defined(_WIN32)
  GTEST_SKIP() << "needs fork and an address-space limit";
#elif defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory takes more address space than any limit leaves";
#else
  testing_support::TempDir temp;
  WriteFile(temp.path() / "HisData.txt", std::string(history::kMaxHistoryBytes, '7'));
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    // A little more address space than the child has now: less than the
    // load needs.
    std::ifstream status("/proc/self/statm");
    long pages = 0;
    status >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (24 << 20);
    const rlimit bound{limit, limit};
    setrlimit(RLIMIT_AS, &bound);
    const auto failure = FailureOf([&] { load::OnFormLoad(temp.path().string(), load::DesignMetrics()); });
    const std::string message = failure ? failure->what() : "no failure";
    if (write(pipeEnds[1], message.data(), message.size()) < 0) _exit(3);
    _exit(failure ? 1 : 0);
  }
  close(pipeEnds[1]);
  std::string message(512, '\0');
  const ssize_t n = read(pipeEnds[0], message.data(), message.size());
  message.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(message.rfind("内存不足", 0), 0u) << message;
#endif
}

}  // namespace
