// SPDX-License-Identifier: MIT
// The host's event loop on a private X server: input still waiting when a
// window is shown anew (play again) is dropped rather than delivered to the
// fresh window, however it was queued behind the click that showed it; and a
// quit signal that lands after the loop's last look at its queue, right
// before it sleeps with no timer to wake it, still ends the loop.
#include "platform/sdl/host.h"
#include "scene/runtime.h"
#include "support/private_display.h"
#include "support/sdl_events.h"

#include <SDL.h>
#include <array>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using scene::CommandButton;
using scene::Kind;

// One button over the whole window, which takes the focus, and two timers:
// one that queues the player's input, one that ends the run.
constexpr std::array<scene::ElementRow, 1> button{
    {{.name = "again", .kind = Kind::command_button, .width = 3000, .height = 3000, .tab_index = 0}}};
constexpr std::array<scene::TimerRow, 2> timers{{
    {.name = "queue_input", .interval_ms = 20, .enabled = true},
    {.name = "end", .interval_ms = 1000, .enabled = true},
}};
const scene::WindowDesign design{.window = {.caption = "loop", .scale_width = 3000, .scale_height = 3000},
                                 .elements = button,
                                 .timers = timers};

// The first window's queue_input tick queues two clicks and a space key
// behind them; the first click plays again. Every window counts the clicks
// that reach it, and the second window ends the run when its end timer comes.
class PlayAgainWindow final : public scene::Form {
public:
  PlayAgainWindow(scene::Runtime& runtime, std::vector<int>& clicks)
      : Form(runtime, design), clicks_(clicks), generation_(clicks.size()) {
    clicks_.push_back(0);
    timer("queue_input").on_timer([this] { queue_input(); });
    timer("end").on_timer([this] { Unload(); });
    element<CommandButton>("again").on_click([this] { clicked(); });
  }

private:
  void queue_input() {
    timer("queue_input").set_enabled(false);
    if (generation_ != 0) return;
    using test::mouse_button;
    for (const SDL_Event& event :
         {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50),
          mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50),
          mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 60, 60),
          mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 60), test::key(SDL_KEYUP, SDLK_SPACE)}) {
      SDL_Event queued = event;
      SDL_PushEvent(&queued);
    }
  }
  void clicked() {
    ++clicks_[generation_];
    if (generation_ != 0) return;
    Unload();
    Show();
  }

  std::vector<int>& clicks_;
  std::size_t generation_;
};

TEST(HostLoop, InputWaitingWhenAFreshWindowIsShownIsDropped) {
  const test::PrivateDisplay display;
  setenv("SDL_AUDIODRIVER", "none", 1); // a silent game: this test hears nothing
  auto host = platform::SdlHost::open(PYONK_DATA_BUILD_DIR, design);
  ASSERT_TRUE(host);

  std::vector<int> clicks;
  scene::Runtime runtime(host->ports(),
                         [&](scene::Runtime& r) { return std::make_unique<PlayAgainWindow>(r, clicks); });
  runtime.start();
  EXPECT_EQ(host->run(runtime), 0);

  ASSERT_EQ(clicks.size(), 2u) << "the first click plays again once";
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 0) << "the click and the space key queued behind it reached the fresh window";
}

// A window with nothing to wake the loop but input: no timer.
constexpr std::array<scene::ElementRow, 1> label{{{.name = "still", .kind = Kind::label, .width = 3000}}};
const scene::WindowDesign timerless{.window = {.caption = "still", .scale_width = 3000, .scale_height = 3000},
                                    .elements = label};

class StillWindow final : public scene::Form {
public:
  explicit StillWindow(scene::Runtime& runtime) : Form(runtime, timerless) {}
};

// Lands the signal at the first moment the loop is about to sleep.
class SignalBeforeSleep final : public platform::BenchmarkProbe {
public:
  explicit SignalBeforeSleep(int signal) : signal_(signal) {}
  void about_to_sleep() override {
    if (!sent_) std::raise(signal_);
    sent_ = true;
  }

private:
  int signal_;
  bool sent_ = false;
};

// Ends the test process when the watched run outlives the patience: only a
// fault makes it last that long, and the test then fails instead of hanging.
class HangGuard {
public:
  explicit HangGuard(const char* what)
      : guard_([this, what] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, std::chrono::seconds(20), [this] { return over_; })) {
            std::fprintf(stderr, "hung: %s\n", what);
            std::_Exit(1);
          }
        }) {}
  ~HangGuard() {
    {
      const std::lock_guard lock(mutex_);
      over_ = true;
    }
    ended_.notify_all();
    guard_.join();
  }

private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool over_ = false;
  std::thread guard_;
};

TEST(HostLoop, AQuitSignalBetweenTheLastLookAtTheQueueAndTheSleepEndsTheLoop) {
  const test::PrivateDisplay display;
  setenv("SDL_AUDIODRIVER", "none", 1);
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    auto host = platform::SdlHost::open(PYONK_DATA_BUILD_DIR, timerless);
    ASSERT_TRUE(host);
    SignalBeforeSleep probe(signal);
    host->attach_benchmark_probe(probe);
    scene::Runtime runtime(host->ports(), [](scene::Runtime& r) { return std::make_unique<StillWindow>(r); });
    runtime.start();
    const HangGuard guard("the loop slept through the signal");
    EXPECT_EQ(host->run(runtime), 0);
  }
}

} // namespace
