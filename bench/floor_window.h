// SPDX-License-Identifier: MIT
// What the two floors share: a window of the game's size at a scale with the
// game's renderer (or SDL's default one, for comparison), and a full frame to
// draw.
#pragma once

#include <SDL.h>

namespace floor_bench {

struct FloorWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
};

struct FloorOptions {
  bool default_renderer = false;
  double scale = 1.0; // the window is round(714 scale) x round(694 scale) px
};

// Opens the window shown, with the software renderer drawing straight into
// the window's framebuffer as the game does, or with SDL's default renderer
// when default_renderer is set. Exits with a message when that fails.
FloorWindow open_floor_window(const char* title, const FloorOptions& options);
void close_floor_window(FloorWindow& floor);

// Redraws the whole client area: the game's blue field, and a box whose place
// changes with frame, so that every frame differs from the one before. The box
// and its path grow with the scale, as the game's pictures do.
void draw_full_frame(SDL_Renderer* renderer, long frame, double scale);

// True for the events that end a floor: the close box and SIGINT or SIGTERM.
bool is_quit(const SDL_Event& event);

// Reads "--default-renderer" and "--scale S" among the arguments, and removes
// them, so that what is left are the floor's own. Exits with a message on a
// scale outside 0.5 to 3.
FloorOptions read_floor_options(int& argc, char** argv);

} // namespace floor_bench
