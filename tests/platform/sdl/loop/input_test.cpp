// SPDX-License-Identifier: MIT
// SDL's input events, pushed onto SDL's own queue and taken off it as the
// host loop does, go through the real translation into a runtime whose small
// window writes down what reached it.
#include "platform/sdl/loop/input.h"
#include "support/sdl_events.h"
#include "support/world.h"

#include <SDL.h>
#include <array>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using scene::CommandButton;
using scene::Kind;

// Three buttons in a row over a bare window of 200 × 200 pixels.
constexpr std::array<scene::ElementRow, 3> buttons{{
    {.name = "one", .kind = Kind::command_button, .width = 900, .height = 600, .tab_index = 0},
    {.name = "two", .kind = Kind::command_button, .left = 1050, .width = 900, .height = 600, .tab_index = 1},
    {.name = "three",
     .kind = Kind::command_button,
     .left = 2100,
     .width = 900,
     .height = 600,
     .tab_index = 2},
}};
const scene::WindowDesign design{.window = {.scale_width = 3000, .scale_height = 3000}, .elements = buttons};

// 1507.5 as it is.
std::string twips(scene::Twips value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

class Input : public ::testing::Test {
protected:
  Input() {
    scene::Form& window = world.window();
    for (const char* name : {"one", "two", "three"})
      window.element<CommandButton>(name).on_click(
          [this, name] { heard.push_back(std::string("click ") + name); });
    window.on_mouse_move([this](const scene::MouseMove& move) {
      heard.push_back("move " + std::to_string(move.button) + " " + std::to_string(move.shift) + " " +
                      twips(move.x) + "," + twips(move.y));
    });
    window.on_unload([this] { heard.push_back("unload"); });
  }
  static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  static void TearDownTestSuite() { SDL_Quit(); }
  void TearDown() override { SDL_SetModState(KMOD_NONE); }

  // Pushes the events onto SDL's queue, then delivers all that wait there,
  // their coordinates read at a scale.
  void push(std::initializer_list<SDL_Event> events, platform::sdl::PointerScale pointer = {}) {
    for (SDL_Event event : events)
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    SDL_Event event;
    while (SDL_PollEvent(&event))
      platform::sdl::deliver_input(event, world.runtime, pointer);
  }

  std::string focused() const {
    const CommandButton* button = world.window().focused_button();
    return button ? std::string(button->name()) : "nothing";
  }

  test::World world{test::plain_window(design)};
  std::vector<std::string> heard;
};

using test::key;
using test::motion;
using test::mouse_button;

TEST_F(Input, OnlyTheLeftButtonPressesAndClicks) {
  for (const Uint8 other : {Uint8{SDL_BUTTON_RIGHT}, Uint8{SDL_BUTTON_MIDDLE}})
    push({mouse_button(SDL_MOUSEBUTTONDOWN, other, 80, 20), mouse_button(SDL_MOUSEBUTTONUP, other, 80, 20)});
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(focused(), "one") << "another button does not take the focus";

  push({mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 80, 20)});
  EXPECT_EQ(world.window().pressed_button(), &world.window().element<CommandButton>("two"));
  push({mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 80, 20)});
  EXPECT_EQ(heard, std::vector<std::string>{"click two"});
}

TEST_F(Input, MotionCarriesTheButtonsHeldAndTheShiftKeys) {
  push({motion(10, 100, 0), motion(11, 101, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK),
        motion(12, 102, SDL_BUTTON_MMASK)});
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_RCTRL | KMOD_LALT));
  push({motion(13, 103, 0)});

  EXPECT_EQ(heard, (std::vector<std::string>{"move 0 0 150,1500", "move 3 0 165,1515", "move 4 0 180,1530",
                                             "move 0 7 195,1545"}));
}

// The same place on the picture, wherever the window is drawn at another
// scale or the display gives coordinates in points, is the same twips.
TEST_F(Input, ThePointerIsInTwipsAtEveryScale) {
  struct Case {
    platform::sdl::PointerScale pointer;
    double per_designed_pixel; // the display's coordinates for one designed pixel
  };
  const Case cases[] = {
      {{.pixels_per_coordinate = 1, .scale = 1}, 1},       {{.pixels_per_coordinate = 1, .scale = 2}, 2},
      {{.pixels_per_coordinate = 1, .scale = 0.75}, 0.75}, {{.pixels_per_coordinate = 1, .scale = 1.5}, 1.5},
      {{.pixels_per_coordinate = 2, .scale = 2}, 1}, // a Wayland output at 2×: coordinates in points
  };
  for (const Case& c : cases) {
    // A move over the bare window at 100 × 100 designed pixels, and a click
    // at 100 × 20, inside the second button.
    const auto at = [&](int designed) { return static_cast<int>(designed * c.per_designed_pixel); };
    heard.clear();
    push({motion(at(100), at(100), 0), mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at(100), at(20)),
          mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at(100), at(20))},
         c.pointer);
    EXPECT_EQ(heard, (std::vector<std::string>{"move 0 0 1500,1500", "click two"}))
        << "at scale " << c.pointer.scale << " with " << c.pointer.pixels_per_coordinate
        << " pixels per coordinate";
  }
  // Half a designed pixel at 2× is half of 15 twips.
  heard.clear();
  push({motion(201, 201, 0)}, {.pixels_per_coordinate = 1, .scale = 2});
  EXPECT_EQ(heard, std::vector<std::string>{"move 0 0 1507.5,1507.5"});
}

TEST_F(Input, TabAndShiftTabMoveTheFocus) {
  push({key(SDL_KEYDOWN, SDLK_TAB), key(SDL_KEYUP, SDLK_TAB)});
  EXPECT_EQ(focused(), "two");
  push({key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), key(SDL_KEYDOWN, SDLK_TAB, KMOD_RSHIFT)});
  EXPECT_EQ(focused(), "three");
  EXPECT_TRUE(heard.empty());
}

TEST_F(Input, SpaceClicksTheFocusedButtonWhenReleased) {
  push({key(SDL_KEYDOWN, SDLK_SPACE), key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, /*repeat=*/true)});
  EXPECT_TRUE(heard.empty()) << "holding the key down clicks nothing";
  push({key(SDL_KEYUP, SDLK_SPACE)});
  EXPECT_EQ(heard, std::vector<std::string>{"click one"});
  push({key(SDL_KEYDOWN, SDLK_RETURN), key(SDL_KEYUP, SDLK_RETURN)});
  EXPECT_EQ(heard, std::vector<std::string>{"click one"}) << "no other key clicks";
}

TEST_F(Input, TheCloseBoxAndAQuitRequestBothUnloadTheWindow) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (const SDL_Event& request : {close, quit}) {
    test::World fresh{test::plain_window(design)};
    bool unloaded = false;
    fresh.window().on_unload([&] { unloaded = true; });
    SDL_Event pushed = request;
    ASSERT_EQ(SDL_PushEvent(&pushed), 1);
    SDL_Event event;
    while (SDL_PollEvent(&event))
      platform::sdl::deliver_input(event, fresh.runtime, {});
    EXPECT_TRUE(unloaded) << request.type;
    EXPECT_FALSE(fresh.loaded()) << request.type;
  }
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  other.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push({other});
  EXPECT_TRUE(world.loaded()) << "other window events leave the window alone";
}

} // namespace
