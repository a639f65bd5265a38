/*
 * Construction and destruction here make no locale call of their own.
 */
#include "platform/thread_locale.h"

namespace platform {

ThreadLocale::ThreadLocale() = default;
ThreadLocale::~ThreadLocale() = default;

}  // namespace platform
