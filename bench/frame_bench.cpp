// SPDX-License-Identifier: MIT
// Micro-benchmarks of what the game does on each wake: drawing a frame of
// each screen with the real renderer into memory, redrawing after one
// pollutant moved, delivering timer ticks through the scene to their
// handlers, and rasterising captions with warm and cold caches.
//
// Run an optimised build: build/bench/bin/frame_bench
#include "bench_world.h"
#include "platform/sdl/drawing/text.h"

#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fstream>
#include <optional>

namespace {

// Keeps a missile flying: fires the reloaded one, or starts a fresh game when
// the last one is spent. The pollutants and the countdown stand still, so
// that every tick is the missile's.
void fire_again(std::optional<bench::Game>& game) {
  if (!game || !game->w().dai.visible()) {
    game.emplace();
    game->start();
    game->stop_the_drift();
    game->w().gamecou.set_enabled(false);
  }
  game->fire();
}

// Title screen: the designed state, as the player first sees it.
void BM_Frame_Title(benchmark::State& state) {
  bench::Game game;
  bench::Offscreen screen;
  screen.draw(*game.runtime().window());
  for (auto _ : state)
    screen.draw(*game.runtime().window());
}
BENCHMARK(BM_Frame_Title)->Unit(benchmark::kMillisecond);

// Play: the launcher, a missile half way up, the countdown.
void BM_Frame_Play(benchmark::State& state) {
  bench::Game game;
  game.start();
  game.fire();
  game.world.advance_ms(1'500);
  bench::Offscreen screen;
  screen.draw(*game.runtime().window());
  for (auto _ : state)
    screen.draw(*game.runtime().window());
}
BENCHMARK(BM_Frame_Play)->Unit(benchmark::kMillisecond);

// The win ending once the Earth has settled: the shining Earth, sparkles
// and the marquee, one tick of the ending's timers between frames.
void BM_Frame_Ending(benchmark::State& state) {
  bench::Game game;
  game.start();
  game.count_as_hit(8); // wins inside the score's Change
  game.world.advance_ms(6'000);
  bench::Offscreen screen;
  screen.draw(*game.runtime().window());
  for (auto _ : state) {
    state.PauseTiming();
    game.next_tick();
    state.ResumeTiming();
    screen.draw(*game.runtime().window());
  }
}
BENCHMARK(BM_Frame_Ending)->Unit(benchmark::kMillisecond);

// The title screen's usual frame: one pollutant moved since the last one,
// drawn as the game's loop draws it, only where something changed.
void BM_Redraw_OnePollutantMoved(benchmark::State& state) {
  bench::Game game;
  bench::Offscreen screen;
  screen.draw(*game.runtime().window());
  scene::Label& co2 = game.w().CO2;
  const scene::Twips home = co2.left();
  bool away = false;
  for (auto _ : state) {
    away = !away;
    co2.set_left(home + (away ? 700 : 0));
    if (game.runtime().take_redraw_request())
      benchmark::DoNotOptimize(screen.draw_changes(*game.runtime().window()));
  }
}
BENCHMARK(BM_Redraw_OnePollutantMoved)->Unit(benchmark::kMicrosecond);

// A missile tick in play drawn as the loop draws it: the rocket's old and
// new places, with whatever lies there.
void BM_Redraw_MissileTick(benchmark::State& state) {
  std::optional<bench::Game> game;
  bench::Offscreen screen;
  for (auto _ : state) {
    state.PauseTiming();
    if (!game || !game->w().tamaT.enabled()) {
      fire_again(game);
      screen.draw(*game->runtime().window());
    }
    game->next_tick();
    state.ResumeTiming();
    if (game->runtime().take_redraw_request())
      benchmark::DoNotOptimize(screen.draw_changes(*game->runtime().window()));
  }
}
BENCHMARK(BM_Redraw_MissileTick)->Unit(benchmark::kMicrosecond);

// The title screen's frame as it comes: the eight pollutants' timers fall
// due together and each moves its label, then the loop draws the changes.
void BM_Redraw_PollutantsTick(benchmark::State& state) {
  bench::Game game;
  bench::Offscreen screen;
  screen.draw(*game.runtime().window());
  std::size_t regions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.next_tick();
    state.ResumeTiming();
    if (game.runtime().take_redraw_request()) regions += screen.draw_changes(*game.runtime().window()).size();
  }
  state.counters["regions"] =
      benchmark::Counter(static_cast<double>(regions), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Redraw_PollutantsTick)->Unit(benchmark::kMicrosecond);

// One wake of the title screen: the eight pollutant timers fall due together
// and each moves its label. No drawing.
void BM_Tick_Pollutants(benchmark::State& state) {
  bench::Game game;
  for (auto _ : state) {
    game.next_tick();
    benchmark::DoNotOptimize(game.runtime().take_redraw_request());
  }
}
BENCHMARK(BM_Tick_Pollutants)->Unit(benchmark::kMicrosecond);

// One tick of the missile in flight: its move, the eight overlap tests and
// the score. A missile that reloads is fired again; a game out of missiles
// is replaced by a fresh one, outside the timing.
void BM_Tick_Missile(benchmark::State& state) {
  std::optional<bench::Game> game;
  for (auto _ : state) {
    if (!game || !game->w().tamaT.enabled()) {
      state.PauseTiming();
      fire_again(game);
      state.ResumeTiming();
    }
    game->next_tick();
    benchmark::DoNotOptimize(game->runtime().take_redraw_request());
  }
}
BENCHMARK(BM_Tick_Missile)->Unit(benchmark::kMicrosecond);

// The title frame with every caption rasterised afresh: what the first frame
// after start-up costs, against BM_Frame_Title with the captions kept.
void BM_Frame_Title_ColdCaches(benchmark::State& state) {
  bench::Game game;
  bench::Offscreen screen;
  screen.draw(*game.runtime().window()); // opens the fonts and loads the pictures once
  for (auto _ : state) {
    state.PauseTiming();
    screen.forget_caches();
    state.ResumeTiming();
    screen.draw(*game.runtime().window());
  }
}
BENCHMARK(BM_Frame_Title_ColdCaches)->Unit(benchmark::kMillisecond);

// The resident memory that a thousand games in a row add, each ended by a
// loss or a win and followed by play again, counted from the tenth, when
// the allocator's pools and the caches have settled.
void BM_Soak_ResidentGrowth(benchmark::State& state) {
  const auto resident_kilobytes = [] {
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return resident * 4;
  };
  for (auto _ : state) {
    bench::Game game;
    long at_cycle_10 = 0;
    for (int cycle = 1; cycle <= 1'000; ++cycle) {
      game.play_a_game_and_play_again(/*win=*/cycle % 2 == 0);
      game.world.music.commands.clear(); // the recorder's growth is not the game's
      if (cycle == 10) at_cycle_10 = resident_kilobytes();
    }
    state.counters["growth_kB"] = static_cast<double>(resident_kilobytes() - at_cycle_10);
    state.counters["games"] = static_cast<double>(game.world.runtime.shows() - 1);
  }
}
BENCHMARK(BM_Soak_ResidentGrowth)->Iterations(1)->Unit(benchmark::kSecond);

// Rasterising one caption, the longest (the wrapped instructions) and a
// pollutant's, with the font already open.
void BM_RasteriseCaption(benchmark::State& state) {
  bench::Game game;
  const scene::Label& label = state.range(0) == 0 ? game.w().tai : game.w().CO2;
  const platform::sdl::LoadedFont* font = bench::game_fonts().font(label.look().font);
  if (!font) {
    state.SkipWithError("no font");
    return;
  }
  const platform::TextLayout layout{.box_width_px = static_cast<int>(label.width() / scene::twips_per_pixel),
                                    .align = platform::TextAlign::centre,
                                    .wrap = !label.look().auto_size};
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::sdl::render_text(*font, label.caption(), {255, 255, 255}, layout));
  state.SetLabel(state.range(0) == 0 ? "tai" : "CO2");
}
BENCHMARK(BM_RasteriseCaption)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  SDL_SetMainReady();
  if (SDL_Init(0) != 0) return 1;
  IMG_Init(IMG_INIT_PNG);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
