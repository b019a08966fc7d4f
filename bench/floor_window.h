// SPDX-License-Identifier: MIT
// What the two floors share: a window of the game's size with the game's
// renderer (or SDL's default one, for comparison), and a full frame to draw.
#pragma once

#include <SDL.h>

namespace floor_bench {

struct FloorWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// Opens the window shown, with the software renderer drawing straight into
// the window's framebuffer as the game does, or with SDL's default renderer
// when default_renderer is set. Exits with a message when that fails.
FloorWindow open_floor_window(const char* title, bool default_renderer);
void close_floor_window(FloorWindow& floor);

// Redraws the whole client area: the game's blue field, and a box whose place
// changes with frame, so that every frame differs from the one before.
void draw_full_frame(SDL_Renderer* renderer, long frame);

// True for the events that end a floor: the close box and SIGINT or SIGTERM.
bool is_quit(const SDL_Event& event);

// Reads "--default-renderer" among the arguments.
bool wants_default_renderer(int argc, char** argv);

} // namespace floor_bench
