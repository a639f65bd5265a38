/*
 * Construction and destruction do only what ThreadLocale's members do by default.
 */
#include "app/thread_locale.h"

namespace app {

ThreadLocale::ThreadLocale() = default;
ThreadLocale::~ThreadLocale() = default;

}  // namespace app
