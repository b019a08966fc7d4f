// SPDX-License-Identifier: MIT
// The idle floor: a window of the game's size that draws one frame and then
// sleeps in SDL_WaitEvent until it is closed. Whatever it costs, a game on
// its title screen cannot cost less.
//
//   floor_idle [--default-renderer]
#include "floor_window.h"

int main(int argc, char** argv) {
  auto floor = floor_bench::open_floor_window("floor", floor_bench::wants_default_renderer(argc, argv));
  floor_bench::draw_full_frame(floor.renderer, 0);
  SDL_Event event;
  while (SDL_WaitEvent(&event)) {
    if (floor_bench::is_quit(event)) break;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      floor_bench::draw_full_frame(floor.renderer, 0);
  }
  floor_bench::close_floor_window(floor);
  return 0;
}
