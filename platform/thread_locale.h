#pragma once

namespace platform {

// The user's locale (the environment's) for the calling thread while the
// object lives, for the system's reasons in messages. Where the system
// words its reasons in the user's language anyway (Windows), it does
// nothing.
class ThreadLocale {
 public:
  ThreadLocale();
  ~ThreadLocale();
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

 private:
  void* user_ = nullptr;  // the locale taken, if any
};

}  // namespace platform
