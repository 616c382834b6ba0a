// SDL's video and event subsystems, started on first use.
#pragma once

namespace platform {

// Starts SDL video and events unless they run already; false when SDL cannot start.
// windowClass, when not null, becomes the X11 WM_CLASS of the process's windows, unless
// SDL_VIDEO_X11_WMCLASS is set already (SDL reads it once, when video starts).
bool StartVideo(const char* windowClass = nullptr);

}  // namespace platform
