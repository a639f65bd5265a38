/*
 * Starts the load in the background and hands back its future. Both StartLoad forms pass Launch a
 * function that yields the folder, which is called inside the load, so a failure to find it also
 * arrives through the future.
 */
#include "app/start_load.h"

#include <limits.h>
#include <locale.h>
#include <unistd.h>

#include <functional>
#include <system_error>
#include <utility>

#include "common/failure.h"

namespace app {

namespace {

// The user's locale for the calling thread, while the object lives.
class ThreadLocale {
 public:
  ThreadLocale() : user_(newlocale(LC_ALL_MASK, "", locale_t{})) {
    if (user_) uselocale(user_);
  }
  ~ThreadLocale() {
    if (!user_) return;
    // The thread must stop using the locale before it is freed.
    uselocale(LC_GLOBAL_LOCALE);
    freelocale(user_);
  }
  // A copy would free the same locale twice.
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

 private:
  locale_t user_;
};

std::future<FormData> Launch(std::function<std::string()> programDir) {
  auto load = [programDir = std::move(programDir)] {
    // Set before the folder is looked up, and kept until OnFormLoad has returned or thrown.
    const ThreadLocale locale;
    return OnFormLoad(programDir(), DesignMetrics());
  };
  try {
    // Passed as a copy, so load is still intact for the deferred launch below.
    return std::async(std::launch::async, load);
  } catch (const std::system_error&) {
    // No thread to be had: the load runs when its result is asked for.
    return std::async(std::launch::deferred, std::move(load));
  }
}

}  // namespace

std::future<FormData> StartLoad(std::string programDir) {
  return Launch([programDir = std::move(programDir)] { return programDir; });
}

std::future<FormData> StartLoad() {
  return Launch([] {
    std::optional<std::string> dir = ExecutableDir();
    if (!dir) throw common::Failure(common::FailureKind::FileNotFound, "系统无法说出程序所在的文件夹");
    return std::move(*dir);
  });
}

std::optional<std::string> ExecutableDir() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  // A length equal to the buffer's may mean a cut path, so it counts as unknown.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path || path[0] != '/') return std::nullopt;
  const std::string_view file(path, static_cast<std::size_t>(length));
  const std::size_t slash = file.rfind('/');
  // The root's own slash is kept: "/run" gives "/", while "/opt/run" gives "/opt".
  return std::string(file.substr(0, slash == 0 ? 1 : slash));
}

}  // namespace app
