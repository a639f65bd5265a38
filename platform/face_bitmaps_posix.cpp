/*
 * Needs no probe at run time, unlike the Windows side's ntdll lookup.
 */
#include "platform/face_bitmaps.h"

namespace platform {

bool DrawsFaceBitmaps() { return true; }

}  // namespace platform
