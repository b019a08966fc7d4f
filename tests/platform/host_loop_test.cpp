// SPDX-License-Identifier: MIT
// The host's event loop on a private X server: input still waiting when a
// window is shown anew (play again) is dropped rather than delivered to the
// fresh window, however it was queued behind the click that showed it.
#include "platform/sdl/host.h"
#include "support/private_display.h"
#include "support/sdl_events.h"

#include <SDL.h>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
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

} // namespace
