// Runs the real game in the real SDL host, in-process, for what the shipped
// game has no way to show from outside: the win ending, reached at once, and
// the precision of the timers in the host's loop. It links the game's
// libraries itself; the game gets no switch for any of this.
//
//   host_harness ending   starts a game, wins it and runs the ending until the
//                         window is closed; then prints how often its timers
//                         woke the loop once the Earth had settled.
//   host_harness timers   starts a game and fires missiles through the loop's
//                         own input: the second as soon as the first reloads,
//                         the third two seconds before the limit, so that the
//                         game lasts its sixty seconds; then prints the
//                         lateness of every tick of tamaT and of the pollutant
//                         timers against its deadline, and the length of the
//                         limit by the steady and by the wall clock.
//
// Both print one JSON object on stdout; bench/measure reads it.
#include "game/designed_state.h"
#include "game/pyonk.h"
#include "platform/data_dir.h"
#include "platform/sdl/host.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(steady::now().time_since_epoch()).count();
}

std::int64_t wall_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Lateness of ticks against their deadlines, in milliseconds.
struct Lateness {
  std::vector<double> late_ms;
  int skipped_periods = 0;

  // Called just before the tick, while the timer still holds the deadline
  // that it ticks for.
  void record(const scene::Timer& timer, std::int64_t now_ns) {
    const std::int64_t deadline_ms = timer.next_due_ms();
    const double late = static_cast<double>(now_ns - deadline_ms * 1'000'000) / 1e6;
    if (late >= timer.interval_ms()) ++skipped_periods;
    late_ms.push_back(late);
  }

  std::string json() const {
    std::vector<double> sorted = late_ms;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
      return sorted.empty() ? 0.0
                            : sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
    };
    const double mean = sorted.empty() ? 0.0
                                       : std::accumulate(sorted.begin(), sorted.end(), 0.0) /
                                             static_cast<double>(sorted.size());
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"ticks\": %zu, \"mean_ms\": %.4f, \"p50_ms\": %.4f, \"p99_ms\": %.4f, \"max_ms\": %.4f, "
                  "\"min_ms\": %.4f, \"skipped\": %d}",
                  sorted.size(), mean, at(0.5), at(0.99), sorted.empty() ? 0.0 : sorted.back(),
                  sorted.empty() ? 0.0 : sorted.front(), skipped_periods);
    return text;
  }
};

void push_key(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = SDLK_SPACE;
  event.key.keysym.scancode = SDL_SCANCODE_SPACE;
  SDL_PushEvent(&event);
}

void push_quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

struct Ending final : scene::TickObserver {
  game::Pyonk* w = nullptr;
  std::int64_t settled_ns = 0; // when the Earth reached the middle
  std::int64_t last_wake_ms = -1;
  long wakes = 0; // distinct instants at which ticks were due after settling
  long ticks = 0;

  void after_tick(const scene::Timer& timer) override {
    if (&timer == &w->endT && !w->endT.enabled()) settled_ns = steady_ns();
    if (!settled_ns || &timer == &w->endT) return;
    ++ticks;
    const std::int64_t deadline = timer.next_due_ms() - timer.interval_ms();
    if (deadline != last_wake_ms) ++wakes;
    last_wake_ms = deadline;
  }
  void begin(game::Pyonk& window) {
    w = &window;
    w->st.click();
    for (std::size_t i = 0; i < w->pollutants.size(); ++i) {
      w->pollutants[i]->set_visible(false);
      w->Text1[i].set_text("1");
    }
    w->ten.set_caption("8"); // raises ten_Change, which wins the game
  }
  void report() const {
    const double seconds = settled_ns ? static_cast<double>(steady_ns() - settled_ns) / 1e9 : 0.0;
    std::printf("{\"mode\": \"ending\", \"seconds_settled\": %.3f, \"tick_wakes\": %ld, \"ticks\": %ld, "
                "\"wakes_per_s\": %.3f, \"ticks_per_s\": %.3f}\n",
                seconds, wakes, ticks, seconds > 0 ? static_cast<double>(wakes) / seconds : 0.0,
                seconds > 0 ? static_cast<double>(ticks) / seconds : 0.0);
  }
};

struct Timers final : scene::TickObserver {
  game::Pyonk* w = nullptr;
  Lateness missile, pollutants, seconds;
  std::int64_t start_steady_ns = 0, start_wall_ns = 0, end_steady_ns = 0, end_wall_ns = 0;

  void before_tick(const scene::Timer& timer) override {
    const std::int64_t now = steady_ns();
    if (&timer == &w->tamaT)
      missile.record(timer, now);
    else if (&timer == &w->gamecou)
      seconds.record(timer, now);
    else if (&timer == &w->gametime)
      end_steady_ns = now, end_wall_ns = wall_ns();
    else if (timer.interval_ms() == 300)
      pollutants.record(timer, now);
  }
  void after_tick(const scene::Timer& timer) override {
    // Fire through the loop's input, as the space key would; the last
    // missile is still in flight when the limit ends the game, which ends
    // the run.
    const bool ready = w->dai.visible() && w->dai.enabled() && !w->tamaT.enabled();
    const bool second = &timer == &w->tamaT && w->zan.caption() == "2";
    const bool third = &timer == &w->gamecou && w->zan.caption() == "1" && w->cou.caption() == "2";
    if (ready && (second || third)) {
      push_key(SDL_KEYDOWN);
      push_key(SDL_KEYUP);
    }
    if (&timer == &w->gametime) push_quit();
  }
  void begin(game::Pyonk& window) {
    w = &window;
    // The limit runs from the start button's click, once its tune has been
    // started (opening the sound device may take a while before that).
    w->st.click();
    start_steady_ns = steady_ns();
    start_wall_ns = wall_ns();
    w->dai.click();
  }
  void report() const {
    std::printf("{\"mode\": \"timers\", \"tamaT\": %s, \"pollutants\": %s, \"gamecou\": %s, "
                "\"limit_steady_ms\": %.3f, \"limit_wall_ms\": %.3f}\n",
                missile.json().c_str(), pollutants.json().c_str(), seconds.json().c_str(),
                static_cast<double>(end_steady_ns - start_steady_ns) / 1e6,
                static_cast<double>(end_wall_ns - start_wall_ns) / 1e6);
  }
};

} // namespace

int main(int argc, char** argv) {
  const bool ending = argc == 2 && std::strcmp(argv[1], "ending") == 0;
  const bool timers = argc == 2 && std::strcmp(argv[1], "timers") == 0;
  if (!ending && !timers) {
    std::fputs("usage: host_harness ending|timers\n", stderr);
    return 2;
  }
  const auto data_directory = platform::data_directory();
  if (!data_directory) return 1;
  auto host = platform::SdlHost::open(*data_directory, game::designed_state);
  if (!host) return 1;

  Ending ending_run;
  Timers timers_run;
  scene::Runtime runtime(host->ports(), game::make_pyonk);
  runtime.observe_ticks(ending ? static_cast<scene::TickObserver*>(&ending_run) : &timers_run);
  runtime.start();
  auto& w = static_cast<game::Pyonk&>(*runtime.window());
  if (ending)
    ending_run.begin(w);
  else
    timers_run.begin(w);

  const int code = host->run(runtime);
  if (ending)
    ending_run.report();
  else
    timers_run.report();
  std::fflush(stdout);
  return code;
}
