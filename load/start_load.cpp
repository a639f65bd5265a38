#include "load/start_load.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/thread_locale.h"
#include "common/failure.h"

namespace load {

namespace {

// Open once the toolkit has started. Never freed: a load may still be
// waiting on it as the program ends.
struct LoadGate {
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
};
LoadGate& gate = *new LoadGate;

void WaitForToolkit() {
  std::unique_lock lock(gate.mutex);
  gate.opened.wait_for(lock, kToolkitWait, [] { return gate.open; });
}

// The load on a thread of its own, from the folder that findProgramDir
// names there.
std::future<FormData> StartLoadOnThread(std::function<std::string()> findProgramDir) {
  auto load = [findProgramDir = std::move(findProgramDir)] {
    WaitForToolkit();
    const platform::ThreadLocale locale;
    return OnFormLoad(findProgramDir(), DesignMetrics());
  };
  try {
    return std::async(std::launch::async, load);
  } catch (const std::system_error&) {
    // No thread to be had: the load runs when its result is asked for.
    return std::async(std::launch::deferred, std::move(load));
  }
}

}  // namespace

void ToolkitStarted() {
  {
    std::lock_guard lock(gate.mutex);
    gate.open = true;
  }
  gate.opened.notify_all();
}

std::future<FormData> StartLoad(std::string programDir) {
  return StartLoadOnThread([programDir = std::move(programDir)] { return programDir; });
}

std::future<FormData> StartLoad() {
  return StartLoadOnThread([] {
    std::optional<std::string> dir = platform::ExecutableDir();
    if (!dir) throw common::Failure(common::FailureKind::FileNotFound, "系统无法说出程序所在的文件夹");
    return std::move(*dir);
  });
}

}  // namespace load
