// SPDX-License-Identifier: MIT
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
//   host_harness session  plays a scripted session through the loop's own
//                         input: the start in the first frame's turn, three
//                         shots, the loss and its tune, play again, a game
//                         won at once with its ending and tune, play again,
//                         quit; then prints the longest time that the loop
//                         spent between a wake and its next wait, in all and
//                         per phase.
//   host_harness first_tune  presses the start key in the first frame's
//                         turn and waits for the first buffer of sound that
//                         the mixer hands the sound device; then prints the
//                         time from the key to that buffer, and quits a
//                         second after the key.
//   host_harness title M  stays on the title screen for M minutes, then
//                         quits; prints the pollutant timers' lateness at
//                         the end of each minute, one JSON line each, so
//                         that a long run shows whether they drift late.
//
// Each prints one JSON object on stdout (title one per minute); bench/measure
// reads it.
#include "game/designed_state.h"
#include "game/pyonk.h"
#include "platform/posix/data_dir.h"
#include "platform/sdl/loop/host.h"
#include "probe/benchmark_probe.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(steady::now().time_since_epoch()).count();
}

// What the calling thread has run, so that a long turn can be told from one
// in which the thread waited for a core or a lock.
std::int64_t thread_cpu_ns() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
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

// A left click at the middle of a button, in the window's coordinates at
// the scale the host draws at.
void push_click(const scene::CommandButton& button, double coordinates_per_pixel) {
  const double twips_per_coordinate = 15 / coordinates_per_pixel;
  for (const SDL_EventType type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>((button.left() + button.width() / 2) / twips_per_coordinate);
    event.button.y = static_cast<int>((button.top() + button.height() / 2) / twips_per_coordinate);
    SDL_PushEvent(&event);
  }
}

void push_quit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

// Wins the game where it stands: every pollutant hidden and flagged as hit,
// then the score written.
void win_at_once(game::Pyonk& w) {
  for (std::size_t i = 0; i < w.pollutants.size(); ++i) {
    w.pollutants[i]->set_visible(false);
    w.Text1[i].set_text("1");
  }
  w.ten.set_caption("8"); // raises ten_Change, which wins the game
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
    win_at_once(*w);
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

// The title screen left alone: only the pollutants' timers run. Each
// minute's lateness is printed when the minute is over, and the window is
// closed through the loop's own input once the time is up.
struct TitleStay final : scene::TickObserver {
  long minutes = 0;
  std::int64_t start_ns = 0;
  long minute = 0;
  Lateness this_minute;

  void before_tick(const scene::Timer& timer) override {
    const std::int64_t now = steady_ns();
    if (timer.interval_ms() == 300) this_minute.record(timer, now);
    if (now - start_ns < (minute + 1) * 60'000'000'000LL) return;
    ++minute;
    std::printf("{\"mode\": \"title\", \"minute\": %ld, \"pollutants\": %s}\n", minute,
                this_minute.json().c_str());
    std::fflush(stdout);
    this_minute = {};
    if (minute == minutes) push_quit();
  }
};

// The scripted session. Each step is taken on the loop's thread just before
// it waits, from what the window shows; the pollutants' timers wake the loop
// a few times a second, so a step is never far behind its moment.
class Session final : public bench::BenchmarkProbe {
public:
  Session(scene::Runtime& runtime, double coordinates_per_pixel)
      : runtime_(runtime), coordinates_per_pixel_(coordinates_per_pixel) {}

  void woke() override {
    woke_ns_ = steady_ns();
    woke_cpu_ns_ = thread_cpu_ns();
  }
  void about_to_wait() override {
    const std::int64_t now = steady_ns();
    record(now);
    take_step(now);
  }
  void tune_ended() override { ++tune_ends_; }
  // The loop's last turn, which unloaded the window, ends with the loop.
  void loop_ended() { record(steady_ns()); }

  void report() const {
    std::int64_t longest = 0, longest_cpu = 0;
    long turns = 0, over = 0;
    std::string phases;
    for (std::size_t i = 0; i < phases_.size(); ++i) {
      if (phases_[i].longest_ns > longest) longest_cpu = phases_[i].longest_cpu_ns;
      longest = std::max(longest, phases_[i].longest_ns);
      turns += phases_[i].turns;
      over += phases_[i].over_16ms;
      char text[128];
      std::snprintf(text, sizeof text, "%s\"%s\": %.3f", i ? ", " : "", names_[i],
                    static_cast<double>(phases_[i].longest_ns) / 1e6);
      phases += text;
    }
    std::printf("{\"mode\": \"session\", \"longest_stall_ms\": %.3f, \"its_cpu_ms\": %.3f, \"turns\": %ld, "
                "\"turns_over_16ms\": %ld, "
                "\"tune_ends_heard\": %ld, \"longest_by_phase_ms\": {%s}}\n",
                static_cast<double>(longest) / 1e6, static_cast<double>(longest_cpu) / 1e6, turns, over,
                tune_ends_.load(), phases.c_str());
  }

private:
  enum Step : std::size_t { title, play, lost, title_again, won, title_last, quitting, step_count };
  struct Phase {
    std::int64_t longest_ns = 0, longest_cpu_ns = 0; // the longest turn and the CPU it took
    long turns = 0, over_16ms = 0;
  };

  // The losing tune lasts 4.4 s and the winning one 10.5 s: each is left to
  // end, and the sound device to close after it, before play again.
  static constexpr std::int64_t after_lose_tune_ns = 6'000'000'000;
  static constexpr std::int64_t after_winning_tune_ns = 12'500'000'000;

  void record(std::int64_t now) {
    Phase& phase = phases_[step_];
    if (now - woke_ns_ > phase.longest_ns) phase.longest_cpu_ns = thread_cpu_ns() - woke_cpu_ns_;
    phase.longest_ns = std::max(phase.longest_ns, now - woke_ns_);
    ++phase.turns;
    if (now - woke_ns_ > 16'000'000) ++phase.over_16ms;
  }

  void take_step(std::int64_t now) {
    auto& w = static_cast<game::Pyonk&>(*runtime_.window());
    switch (step_) {
    case title:       // the start button holds the focus; the first game is lost
    case title_again: // and the second won
      if (w.st.visible() && !started_) {
        push_key(SDL_KEYDOWN);
        push_key(SDL_KEYUP);
        started_ = true;
      } else if (w.dai.visible()) {
        started_ = false;
        next(now);
        if (step_ == won) win_at_once(w);
      }
      break;
    case play:
      if (w.re.visible()) {
        next(now);
      } else if (w.dai.visible() && w.dai.enabled() && !w.tamaT.enabled() && w.zan.caption() != "0") {
        push_key(SDL_KEYDOWN);
        push_key(SDL_KEYUP);
      }
      break;
    case lost:
    case won:
      if (now - step_began_ns_ > (step_ == lost ? after_lose_tune_ns : after_winning_tune_ns)) {
        push_click(w.re, coordinates_per_pixel_);
        next(now);
      }
      break;
    case title_last:
      if (now - step_began_ns_ > 1'000'000'000) {
        push_click(w.ed, coordinates_per_pixel_);
        next(now);
      }
      break;
    default:
      break;
    }
  }
  void next(std::int64_t now) {
    step_ = static_cast<Step>(step_ + 1);
    step_began_ns_ = now;
  }

  scene::Runtime& runtime_;
  double coordinates_per_pixel_;
  Step step_ = title;
  bool started_ = false;
  std::int64_t woke_ns_ = 0, woke_cpu_ns_ = 0, step_began_ns_ = 0;
  std::atomic<long> tune_ends_{0}; // counted on the music worker's thread
  std::array<Phase, step_count> phases_{};
  static constexpr std::array<const char*, step_count> names_{"start-up and start",
                                                              "three shots",
                                                              "loss and its tune",
                                                              "play again and start",
                                                              "win, ending and its tune",
                                                              "play again",
                                                              "quit"};
};

// The first tune's way from the start key to the sound device. The device's
// callback, which SDL_mixer hands SDL when it opens the device, is wrapped
// (see SDL_OpenAudioDevice below), so that the first buffer it fills with
// anything but silence is seen as it leaves the mixer.
std::atomic<std::int64_t> first_sound_ns{0};
SDL_AudioCallback mixer_callback = nullptr;

void listen_to_the_mixer(void* userdata, Uint8* stream, int length) {
  mixer_callback(userdata, stream, length);
  // The mixer's format is signed, whose silence is zero.
  if (first_sound_ns.load() == 0 &&
      std::any_of(stream, stream + length, [](Uint8 byte) { return byte != 0; }))
    first_sound_ns = steady_ns();
}

class FirstTune final : public bench::BenchmarkProbe {
public:
  void about_to_wait() override {
    const std::int64_t now = steady_ns();
    if (pressed_ns_ == 0) {
      push_key(SDL_KEYDOWN); // the start button holds the focus
      push_key(SDL_KEYUP);
      pressed_ns_ = now;
    } else if (!quitting_ && ((first_sound_ns.load() != 0 && now - pressed_ns_ > shown_ns) ||
                              now - pressed_ns_ > patience_ns)) {
      push_quit();
      quitting_ = true;
    }
  }
  void report() const {
    const std::int64_t heard = first_sound_ns.load();
    if (heard == 0)
      std::printf("{\"mode\": \"first_tune\", \"first_sound_ms\": null}\n");
    else
      std::printf("{\"mode\": \"first_tune\", \"first_sound_ms\": %.3f}\n",
                  static_cast<double>(heard - pressed_ns_) / 1e6);
  }

private:
  // The window stays a while, so that whoever runs this sees it shown.
  static constexpr std::int64_t shown_ns = 1'000'000'000;
  static constexpr std::int64_t patience_ns = 3'000'000'000;
  std::int64_t pressed_ns_ = 0;
  bool quitting_ = false;
};

} // namespace

// Exported by this program (ENABLE_EXPORTS) over SDL's own, so that SDL_mixer's
// call comes here; SDL 2 and sdl2-compat both export it from libSDL2-2.0.so.0.
extern "C" SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int iscapture,
                                                 const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                                 int allowed_changes) {
  using Open = SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int);
  static const auto forward = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "SDL_OpenAudioDevice"));
  SDL_AudioSpec wrapped = *desired;
  if (wrapped.callback) {
    mixer_callback = wrapped.callback;
    wrapped.callback = listen_to_the_mixer;
  }
  return forward(device, iscapture, &wrapped, obtained, allowed_changes);
}

int main(int argc, char** argv) {
  const bool ending = argc == 2 && std::strcmp(argv[1], "ending") == 0;
  const bool timers = argc == 2 && std::strcmp(argv[1], "timers") == 0;
  const bool session = argc == 2 && std::strcmp(argv[1], "session") == 0;
  const bool first_tune = argc == 2 && std::strcmp(argv[1], "first_tune") == 0;
  const bool title = argc == 3 && std::strcmp(argv[1], "title") == 0 && std::atoi(argv[2]) > 0;
  if (!ending && !timers && !session && !first_tune && !title) {
    std::fputs("usage: host_harness ending|timers|session|first_tune|title MINUTES\n", stderr);
    return 2;
  }
  const auto data_directory = platform::data_directory();
  if (!data_directory) return 1;
  auto host = platform::sdl::SdlHost::open(*data_directory, game::designed_state);
  if (!host) return 1;

  Ending ending_run;
  Timers timers_run;
  TitleStay title_run;
  scene::Runtime runtime(host->ports(), game::make_pyonk);
  if (ending) runtime.observe_ticks(&ending_run);
  if (timers) runtime.observe_ticks(&timers_run);
  if (title) {
    title_run.minutes = std::atol(argv[2]);
    title_run.start_ns = steady_ns();
    runtime.observe_ticks(&title_run);
  }
  Session session_run(runtime, host->coordinates_per_pixel());
  FirstTune first_tune_run;
  runtime.start();
  auto& w = static_cast<game::Pyonk&>(*runtime.window());
  if (ending)
    ending_run.begin(w);
  else if (timers)
    timers_run.begin(w);
  else if (session)
    session_run.attach(*host);
  else if (first_tune)
    first_tune_run.attach(*host);

  const int code = host->run(runtime);
  if (ending) {
    ending_run.report();
  } else if (timers) {
    timers_run.report();
  } else if (session) {
    session_run.loop_ended();
    session_run.report();
  } else if (first_tune) {
    first_tune_run.report();
  }
  // The process ends as the game's main ends it, so that a quit is measured
  // as the game's: without waiting for a music worker still busy.
  if (host->music_busy_ending()) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
