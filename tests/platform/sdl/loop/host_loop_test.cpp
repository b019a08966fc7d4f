// SPDX-License-Identifier: MIT
// The host's event loop on a private X server: input still waiting when a
// window is shown anew (play again) is dropped rather than delivered to the
// fresh window, however it was queued behind the click that showed it; a
// window uncovered while nothing in it changes is drawn again; and a quit
// signal that lands after the loop's last look at its queue, right before it
// sleeps with no timer to wake it, still ends the loop; and a frame that
// waits a turn for its picture's texture lets the loop sleep again once drawn.
#include "platform/sdl/loop/host.h"
#include "probe/benchmark_probe.h"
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

// Xlib comes after GoogleTest, whose names its macros (None, Bool) would clash with.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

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
  auto host = platform::sdl::SdlHost::open(PYONK_DATA_BUILD_DIR, design);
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

// A window of one colour in which nothing ever changes, and a timer through
// which the test covers and uncovers it from a connection of its own. Xvfb
// keeps no contents for a covered window, and SDL's window has no background
// for the server to paint: what shows once the cover goes is what the loop
// draws again.
constexpr std::uint32_t green_rgb = 0x00FF00;
constexpr std::uint32_t magenta_rgb = 0xFF00FF;
constexpr std::array<scene::TimerRow, 1> steps{{{.name = "step", .interval_ms = 20, .enabled = true}}};
const scene::WindowDesign plain_green{.window = {.caption = "uncovered",
                                                 .back_color = scene::from_bgr(0x0000FF00),
                                                 .scale_width = 3000,
                                                 .scale_height = 3000},
                                      .timers = steps};

class CoveredWindow final : public scene::Form {
public:
  CoveredWindow(scene::Runtime& runtime, bool& redrawn) : Form(runtime, plain_green), redrawn_(redrawn) {
    timer("step").on_timer([this] { step(); });
  }
  ~CoveredWindow() override {
    if (cover_) XDestroyWindow(display_, cover_);
    XCloseDisplay(display_);
  }

private:
  // The centre of the screen, where the window is centred.
  std::uint32_t screen_centre_rgb() const {
    const int screen = DefaultScreen(display_);
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), DisplayWidth(display_, screen) / 2,
                              DisplayHeight(display_, screen) / 2, 1, 1, AllPlanes, ZPixmap);
    const auto rgb = static_cast<std::uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return rgb;
  }
  void step() {
    ++steps_;
    if (steps_ > 250) { // five seconds: the loop never drew the window again
      Unload();
      return;
    }
    if (!cover_) {
      if (screen_centre_rgb() != green_rgb) return; // the first frame is not up yet
      const int screen = DefaultScreen(display_);
      XSetWindowAttributes attributes{};
      attributes.background_pixel = magenta_rgb;
      attributes.override_redirect = True;
      cover_ = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, DisplayWidth(display_, screen),
                             DisplayHeight(display_, screen), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWBackPixel | CWOverrideRedirect, &attributes);
      XMapRaised(display_, cover_);
      XSync(display_, False);
      covered_ = screen_centre_rgb() == magenta_rgb;
      XUnmapWindow(display_, cover_);
      XSync(display_, False);
      return;
    }
    if (covered_ && screen_centre_rgb() == green_rgb) {
      redrawn_ = true;
      Unload();
    }
  }

  bool& redrawn_;
  Display* display_ = XOpenDisplay(nullptr);
  Window cover_ = 0;
  bool covered_ = false;
  int steps_ = 0;
};

TEST(HostLoop, AWindowUncoveredIsDrawnAgainThoughNothingInItChanged) {
  const test::PrivateDisplay display;
  setenv("SDL_AUDIODRIVER", "none", 1);
  auto host = platform::sdl::SdlHost::open(PYONK_DATA_BUILD_DIR, plain_green);
  ASSERT_TRUE(host);
  bool redrawn = false;
  scene::Runtime runtime(host->ports(),
                         [&](scene::Runtime& r) { return std::make_unique<CoveredWindow>(r, redrawn); });
  runtime.start();
  EXPECT_EQ(host->run(runtime), 0);
  EXPECT_TRUE(redrawn) << "the window still shows what covered it";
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
class SignalBeforeSleep final : public bench::BenchmarkProbe {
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
    auto host = platform::sdl::SdlHost::open(PYONK_DATA_BUILD_DIR, timerless);
    ASSERT_TRUE(host);
    SignalBeforeSleep probe(signal);
    probe.attach(*host);
    scene::Runtime runtime(host->ports(), [](scene::Runtime& r) { return std::make_unique<StillWindow>(r); });
    runtime.start();
    const HangGuard guard("the loop slept through the signal");
    EXPECT_EQ(host->run(runtime), 0);
  }
}

// A window with no timer whose first frame must first make its picture's
// texture: that frame waits one turn and is drawn in the next. Were it to
// wait for ever, the loop would never sleep again.
constexpr std::array<scene::ElementRow, 1> rocket{{{.name = "rocket",
                                                    .kind = Kind::image,
                                                    .left = 1200,
                                                    .top = 870,
                                                    .width = 585,
                                                    .height = 1275,
                                                    .picture = "rocket.gif"}}};
constexpr std::array<scene::Picture, 1> rocket_picture{"rocket.gif"};
const scene::WindowDesign pictured{
    .window = {.caption = "pictured", .scale_width = 3000, .scale_height = 3000},
    .elements = rocket,
    .pictures = rocket_picture};

class PicturedWindow final : public scene::Form {
public:
  explicit PicturedWindow(scene::Runtime& runtime) : Form(runtime, pictured) {}
};

TEST(HostLoop, AFrameThatWaitedForItsPictureIsDrawnAndTheLoopSleepsAgain) {
  const test::PrivateDisplay display;
  setenv("SDL_AUDIODRIVER", "none", 1);
  auto host = platform::sdl::SdlHost::open(PYONK_DATA_BUILD_DIR, pictured);
  ASSERT_TRUE(host);
  SignalBeforeSleep probe(SIGTERM); // ends the run once the loop sleeps
  probe.attach(*host);
  scene::Runtime runtime(host->ports(),
                         [](scene::Runtime& r) { return std::make_unique<PicturedWindow>(r); });
  runtime.start();
  const HangGuard guard("the loop never slept after the frame that waited for its picture");
  EXPECT_EQ(host->run(runtime), 0);
}

} // namespace
