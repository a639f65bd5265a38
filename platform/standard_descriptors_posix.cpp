#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/standard_descriptors.h"

namespace platform {

void OpenMissingStandardDescriptors() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one, those below it being open.
    const int opened = open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != descriptor) {
      dup2(opened, descriptor);
      close(opened);
    }
  }
}

}  // namespace platform
