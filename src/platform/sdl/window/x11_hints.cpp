// SPDX-License-Identifier: MIT
#include "platform/sdl/window/x11_hints.h"

#include "platform/sdl/window/x11_window.h"

#include <X11/Xatom.h>

namespace platform::sdl {

void ask_for_close_box_only(SDL_Window* window) {
  const X11Window x11 = x11_of(window);
  // Another video driver leaves the display null, so nothing is written.
  if (!x11.display) return;
  enum : unsigned long { hint_functions = 1, hint_decorations = 2 };
  enum : unsigned long { function_move = 4, function_close = 32 };
  enum : unsigned long { decoration_border = 2, decoration_title = 8, decoration_menu = 16 };
  // The first long says which of the next two fields the window manager reads; the last two stay
  // zero.
  const unsigned long hints[5] = {hint_functions | hint_decorations, function_move | function_close,
                                  decoration_border | decoration_title | decoration_menu, 0, 0};
  const Atom motif_hints = XInternAtom(x11.display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(x11.display, x11.window, motif_hints, motif_hints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  // The flush sends the property now instead of waiting for the next request on SDL's connection.
  XFlush(x11.display);
}

void set_icon_list(SDL_Window* window, const std::vector<IconImage>& images) {
  const X11Window x11 = x11_of(window);
  // An empty list returns early, leaving whatever SDL_SetWindowIcon wrote.
  if (!x11.display || images.empty()) return;
  // Format 32 properties travel as longs, whatever their size.
  std::vector<unsigned long> data;
  // Each image adds its width, its height, then its pixels row by row: a 32-pixel image adds 2 +
  // 1024 longs.
  for (const IconImage& image : images) {
    data.push_back(static_cast<unsigned long>(image.size));
    data.push_back(static_cast<unsigned long>(image.size));
    data.insert(data.end(), image.argb.begin(), image.argb.end());
  }
  const Atom net_wm_icon = XInternAtom(x11.display, "_NET_WM_ICON", False);
  // PropModeReplace drops the one-size value SDL_SetWindowIcon wrote before.
  XChangeProperty(x11.display, x11.window, net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(x11.display);
}

unsigned long native_window_id(SDL_Window* window) {
  return x11_of(window).window;
}

} // namespace platform::sdl
