#pragma once

namespace platform {

// Whether the system's text renderer draws a face from the bitmaps the face
// holds for the size, where it holds them: FreeType (the toolkit's on X11
// and Wayland) and Windows' GDI do; Wine's GDI draws every face from its
// outlines, bitmaps or not.
bool DrawsFaceBitmaps();

}  // namespace platform
