#include "load/start_load.h"

#include <functional>
#include <system_error>
#include <utility>

#include "common/failure.h"

namespace load {

namespace {

// The load on a thread of its own, from the folder that findProgramDir
// names there.
std::future<FormData> StartLoadOnThread(std::function<std::string()> findProgramDir) {
  auto load = [findProgramDir = std::move(findProgramDir)] {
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
