// SPDX-License-Identifier: MIT
#include "platform/sdl/desktop_scale.h"

#include "platform/sdl/x11_window.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

// For now only a whole-number GDK_SCALE between 1 and 3 is heard.
double x11_desktop_scale(SDL_Window* window, int, int) {
  if (!x11_of(window).display) return 1.0;
  const char* gdk_scale = std::getenv("GDK_SCALE");
  if (!gdk_scale || !*gdk_scale) return 1.0;
  char* end = nullptr;
  const long whole = std::strtol(gdk_scale, &end, 10);
  if (*end != '\0' || whole < 1) return 1.0;
  return static_cast<double>(std::min(whole, 3L));
}

} // namespace platform
