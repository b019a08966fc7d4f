// SPDX-License-Identifier: MIT
// What SDL does not ask of an X11 window manager by itself: a title bar with
// a close box and no minimise or maximise box, and an icon in several sizes.
// On other video drivers these do nothing.
#pragma once

#include "platform/files/icon_file.h"

#include <SDL.h>
#include <vector>

namespace platform::sdl {

// _MOTIF_WM_HINTS: the functions move and close; the decorations border,
// title and menu. Window managers that ignore the hint still show their own
// boxes.
void ask_for_close_box_only(SDL_Window* window);

// _NET_WM_ICON with every given size, so the window manager picks the one
// that fits the title bar and the task bar.
void set_icon_list(SDL_Window* window, const std::vector<IconImage>& images);

// The X11 window id, or 0 on another driver.
unsigned long native_window_id(SDL_Window* window);

} // namespace platform::sdl
