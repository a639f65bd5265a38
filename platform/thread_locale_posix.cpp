/*
 * Gives the calling thread a locale of its own, or changes nothing where none can be made.
 */
#include <locale.h>

#include "platform/thread_locale.h"

namespace platform {

ThreadLocale::ThreadLocale() {
  const locale_t user = newlocale(LC_ALL_MASK, "", locale_t{});
  if (!user) return;
  uselocale(user);
  user_ = user;
}

ThreadLocale::~ThreadLocale() {
  if (!user_) return;
  // The thread must leave the locale before it is freed.
  uselocale(LC_GLOBAL_LOCALE);
  freelocale(static_cast<locale_t>(user_));
}

}  // namespace platform
