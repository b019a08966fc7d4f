// SPDX-License-Identifier: MIT
// How many device pixels the game draws for each of its designed pixels on
// an X11 desktop: read once at start-up from the desktop's own settings and
// lowered until the window fits the screen.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The scale for a window whose client area is width × height designed
// pixels. `window` has been created and is not shown yet. 1 on drivers other
// than X11.
double x11_desktop_scale(SDL_Window* window, int width_px, int height_px);

} // namespace platform::sdl
