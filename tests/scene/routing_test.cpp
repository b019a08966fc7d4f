// SPDX-License-Identifier: MIT
#include "support/world.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

using scene::CommandButton;
using scene::Form;
using scene::Kind;

// A window of 200 × 200 pixels: a button row at the top, a label, a picture
// and a hidden text box, and bare background below them.
constexpr std::array<scene::ElementRow, 7> elements{{
    {.name = "left", .kind = Kind::command_button, .width = 900, .height = 600, .tab_index = 0},
    {.name = "middle",
     .kind = Kind::command_button,
     .left = 1050,
     .width = 900,
     .height = 600,
     .tab_index = 1},
    {.name = "right",
     .kind = Kind::command_button,
     .left = 2100,
     .width = 900,
     .height = 600,
     .visible = false,
     .tab_index = 2},
    {.name = "label", .top = 900, .width = 1500, .height = 600, .tab_index = 3, .caption = "label"},
    {.name = "picture",
     .kind = Kind::image,
     .left = 1500,
     .top = 900,
     .width = 1500,
     .height = 600,
     .picture = "p.gif"},
    {.name = "box",
     .kind = Kind::text_box,
     .top = 1800,
     .width = 1500,
     .height = 600,
     .visible = false,
     .tab_index = 4},
    {.name = "launcher",
     .kind = Kind::command_button,
     .left = 1500,
     .top = 2400,
     .width = 900,
     .height = 600,
     .visible = false,
     .tab_index = 5},
}};
// 3000 twips at 15 per pixel make the 200 × 200 pixel window; each case's point is placed by
// dividing a row's twips by 15.
const scene::WindowDesign design{.window = {.scale_width = 3000, .scale_height = 3000}, .elements = elements};

TEST(Routing, TheWindowHearsOnlyMovesOverItsBareSurfaceOrADisabledButton) {
  // Shows the launcher, which the design hides.
  const auto show_launcher = [](Form& f) { f.element<CommandButton>("launcher").set_visible(true); };
  // For example, the label spans pixels 0–100 across and 60–100 down (twips 0–1500 and 900–1500),
  // so (50, 70) lands on it, while (200, 190) is one pixel past the 200-pixel width and reaches
  // nothing.
  const struct {
    const char* where;
    std::function<void(Form&)> arrange;
    int x_pixels, y_pixels;
    bool reaches_window;
  } cases[] = {
      {"bare background", {}, 20, 190, true},
      {"the picture", {}, 150, 70, false},
      {"a label", {}, 50, 70, false},
      {"an enabled button", {}, 30, 20, false},
      {"a hidden text box", {}, 50, 130, true},
      {"the shown launcher", show_launcher, 130, 170, false},
      {"the disabled launcher",
       [&](Form& f) {
         show_launcher(f);
         f.element<CommandButton>("launcher").set_enabled(false);
       },
       130, 170, true},
      {"the hidden launcher", {}, 130, 170, true},
      {"beyond the client area", {}, 200, 190, false},
  };
  // A fresh world per case, so one case's arrangement never carries into the next.
  for (const auto& c : cases) {
    test::World world{test::plain_window(design)};
    std::vector<scene::MouseMove> heard;
    world.window().on_mouse_move([&](const scene::MouseMove& move) { heard.push_back(move); });
    // Cases with no arrange use the design as it stands.
    if (c.arrange) c.arrange(world.window());
    world.move_pointer_to(c.x_pixels, c.y_pixels, scene::mouse_button::left);
    ASSERT_EQ(heard.size(), c.reaches_window ? 1u : 0u) << c.where;
    if (c.reaches_window) {
      // The window hears twips: pixel 20 becomes 300.
      EXPECT_EQ(heard[0].x, c.x_pixels * 15.0f) << c.where;
      EXPECT_EQ(heard[0].y, c.y_pixels * 15.0f) << c.where;
      EXPECT_EQ(heard[0].button, scene::mouse_button::left) << c.where;
    }
  }
}

TEST(Routing, AClickNeedsPressAndReleaseOnTheSameVisibleEnabledButton) {
  test::World world{test::plain_window(design)};
  Form& window = world.window();
  std::vector<scene::MouseMove> moves;
  window.on_mouse_move([&](const scene::MouseMove& move) { moves.push_back(move); });
  std::vector<std::string> clicks;
  for (const char* name : {"left", "middle", "right"})
    window.element<CommandButton>(name).on_click([&clicks, name] { clicks.push_back(name); });
  // References to the buttons, passed to the pixel-centre helpers and to world.click below.
  const auto& left = window.element<CommandButton>("left");
  const auto& middle = window.element<CommandButton>("middle");
  const auto& right = window.element<CommandButton>("right");

  // Presses on left's centre and, without releasing, moves to middle's centre.
  world.runtime.pointer_pressed_at(scene::pixels_to_twips(test::centre_x_pixels(left)),
                                   scene::pixels_to_twips(test::centre_y_pixels(left)));
  world.move_pointer_to(test::centre_x_pixels(middle), test::centre_y_pixels(middle),
                        scene::mouse_button::left);
  EXPECT_EQ(window.pressed_button(), nullptr) << "the pointer left the held button";
  // Releasing over middle, which was not the pressed button, clicks nothing.
  world.runtime.pointer_released_at(scene::pixels_to_twips(test::centre_x_pixels(middle)),
                                    scene::pixels_to_twips(test::centre_y_pixels(middle)));
  world.click(right); // hidden
  EXPECT_TRUE(clicks.empty());
  moves.clear(); // the move onto the hidden button reached the window

  // A full press and release on the same shown, enabled button is the only way a click handler
  // runs.
  world.click(middle);
  EXPECT_EQ(clicks, std::vector<std::string>{"middle"});
  // The moves that world.click makes onto middle stay with the button.
  EXPECT_TRUE(moves.empty()) << "moves over buttons never reach the window";
}

} // namespace
