#include "support/world.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using scene::CommandButton;
using scene::Form;

class Routing : public ::testing::Test {
protected:
  Routing() {
    window.on_mouse_move([this](const scene::MouseMove& move) { moves.push_back(move); });
  }
  test::World world{test::plain_window};
  Form& window = world.window();
  CommandButton& dai = window.element<CommandButton>("dai");
  std::vector<scene::MouseMove> moves;
};

TEST_F(Routing, TheWindowHearsOnlyMovesOverItsBareSurfaceOrADisabledButton) {
  const struct {
    const char* where;
    std::function<void(Form&)> arrange;
    int x_pixels, y_pixels;
    bool reaches_window;
  } cases[] = {
      {"blue background below the Earth", {}, 20, 600, true},
      {"the Earth picture", {}, 700, 100, false},
      {"a pollutant label", {}, 330, 70, false},
      {"the enabled start button", {}, 293, 251, false},
      {"the instruction box", {}, 100, 200, false},
      {"the enabled launcher", [](Form& f) { f.element<CommandButton>("dai").set_visible(true); }, 355, 620,
       false},
      {"the disabled launcher",
       [](Form& f) {
         auto& dai = f.element<CommandButton>("dai");
         dai.set_visible(true);
         dai.set_enabled(false);
       },
       355, 620, true},
      {"the hidden launcher", {}, 355, 620, true},
  };
  for (const auto& c : cases) {
    test::World fresh{test::plain_window};
    std::vector<scene::MouseMove> heard;
    fresh.window().on_mouse_move([&](const scene::MouseMove& move) { heard.push_back(move); });
    if (c.arrange) c.arrange(fresh.window());
    fresh.move_pointer_to(c.x_pixels, c.y_pixels, scene::mouse_button::left);
    ASSERT_EQ(heard.size(), c.reaches_window ? 1u : 0u) << c.where;
    if (c.reaches_window) {
      EXPECT_EQ(heard[0].x, c.x_pixels * 15.0f) << c.where;
      EXPECT_EQ(heard[0].y, c.y_pixels * 15.0f) << c.where;
      EXPECT_EQ(heard[0].button, scene::mouse_button::left) << c.where;
    }
  }
}

TEST_F(Routing, AClickNeedsPressAndReleaseOnTheSameVisibleEnabledButton) {
  std::vector<std::string> clicks;
  for (const char* name : {"st", "ed", "re"})
    window.element<CommandButton>(name).on_click([&clicks, name] { clicks.push_back(name); });
  const auto& st = window.element<CommandButton>("st");
  const auto& ed = window.element<CommandButton>("ed");
  const auto& re = window.element<CommandButton>("re");

  world.runtime.pointer_pressed(test::centre_x_pixels(st), test::centre_y_pixels(st));
  world.move_pointer_to(test::centre_x_pixels(ed), test::centre_y_pixels(ed), scene::mouse_button::left);
  EXPECT_EQ(window.pressed_button(), nullptr) << "the pointer left the held button";
  world.runtime.pointer_released(test::centre_x_pixels(ed), test::centre_y_pixels(ed));
  world.click(re); // hidden
  EXPECT_TRUE(clicks.empty());

  world.click(ed);
  EXPECT_EQ(clicks, std::vector<std::string>{"ed"});
  EXPECT_TRUE(moves.empty()) << "moves over buttons and labels never reach the window";
}

} // namespace
