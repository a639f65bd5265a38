/*
 * Opens nothing, so callers need no check for the platform.
 */
#include "platform/standard_descriptors.h"

namespace platform {

void OpenMissingStandardDescriptors() {}

}  // namespace platform
