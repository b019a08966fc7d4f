// SPDX-License-Identifier: MIT
// The idle floor: a window of the game's size that draws one frame and then
// sleeps in SDL_WaitEvent until it is closed. Whatever it costs, a game on
// its title screen cannot cost less.
//
//   floor_idle [--default-renderer] [--scale S]     (S = 2: a 1428 x 1388 window)
#include "floor_window.h"

#include <cstdio>

int main(int argc, char** argv) {
  const auto options = floor_bench::read_floor_options(argc, argv);
  if (argc > 1) {
    std::fputs("usage: floor_idle [--default-renderer] [--scale S]\n", stderr);
    return 2;
  }
  auto floor = floor_bench::open_floor_window("floor", options);
  floor_bench::draw_full_frame(floor.renderer, 0, options.scale);
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (floor_bench::is_quit(event)) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      floor_bench::draw_full_frame(floor.renderer, 0, options.scale);
  }
  floor_bench::close_floor_window(floor);
  return 0;
}
