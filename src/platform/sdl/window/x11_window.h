// SPDX-License-Identifier: MIT
// The X11 display and window behind an SDL window, for what the game asks of
// X11 beyond SDL. Both are empty on another video driver.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::sdl {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

inline X11Window x11_of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

} // namespace platform::sdl
