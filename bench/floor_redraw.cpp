// SPDX-License-Identifier: MIT
// The redraw floor: a window of the game's size that redraws a full frame
// every period, sleeping to each absolute deadline (next += period, so the
// rate never drifts) and taking its events in between. It is the least that
// redrawing the whole window at the game's rate can cost.
//
//   floor_redraw PERIOD_MS [--default-renderer] [--scale S]     (PERIOD_MS may be fractional)
#include "floor_window.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr long nanoseconds_per_second = 1'000'000'000;

timespec later(timespec t, long nanoseconds) {
  t.tv_nsec += nanoseconds;
  while (t.tv_nsec >= nanoseconds_per_second) {
    t.tv_nsec -= nanoseconds_per_second;
    ++t.tv_sec;
  }
  return t;
}

} // namespace

int main(int argc, char** argv) {
  const auto options = floor_bench::read_floor_options(argc, argv);
  const double period_ms = argc == 2 ? std::atof(argv[1]) : 0.0;
  if (period_ms <= 0.0) {
    std::fputs("usage: floor_redraw PERIOD_MS [--default-renderer] [--scale S]\n", stderr);
    return 2;
  }
  const long period_ns = static_cast<long>(period_ms * 1e6);
  auto floor = floor_bench::open_floor_window("floor", options);

  timespec next{};
  clock_gettime(CLOCK_MONOTONIC, &next);
  for (long frame = 0;; ++frame) {
    floor_bench::draw_full_frame(floor.renderer, frame, options.scale);
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (floor_bench::is_quit(event)) {
        floor_bench::close_floor_window(floor);
        return 0;
      }
    next = later(next, period_ns);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr) == EINTR) {
    }
  }
}
