// SPDX-License-Identifier: MIT
#include "support/world.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using scene::CommandButton;
using scene::Key;
using scene::Kind;

// Two buttons side by side, and a launcher that starts hidden, as on a
// title screen.
constexpr std::array<scene::ElementRow, 3> buttons{{
    {.name = "first", .kind = Kind::command_button, .width = 1500, .height = 600, .tab_index = 0},
    {.name = "second",
     .kind = Kind::command_button,
     .left = 1500,
     .width = 1500,
     .height = 600,
     .tab_index = 1},
    {.name = "launcher",
     .kind = Kind::command_button,
     .top = 1500,
     .width = 1500,
     .height = 600,
     .visible = false,
     .tab_index = 2},
}};
// Scale 3000 by 3000: the first two buttons, each 1500 wide, fill the top row side by side, and
// the launcher sits below them.
const scene::WindowDesign design{.window = {.scale_width = 3000, .scale_height = 3000}, .elements = buttons};

// Records the name of every clicked button in order; arm_launcher replaces the launcher's recorder
// with one that also disables it.
class Focus : public ::testing::Test {
protected:
  Focus() {
    for (CommandButton* button : {&first, &second, &launcher})
      button->on_click([this, button] { clicks.push_back(std::string(button->name())); });
  }
  // Shows the launcher with the focus, as the start of a game does, and makes
  // a click on it disable it, as firing does.
  void arm_launcher() {
    launcher.set_visible(true);
    launcher.SetFocus();
    launcher.on_click([this] {
      clicks.push_back("launcher");
      launcher.set_enabled(false);
    });
  }

  // The members are initialized in declaration order, so the world must come before the window and
  // the window before the button references taken from it.
  test::World world{test::plain_window(design)};
  scene::Form& window = world.window();
  CommandButton& first = window.element<CommandButton>("first");
  CommandButton& second = window.element<CommandButton>("second");
  CommandButton& launcher = window.element<CommandButton>("launcher");
  std::vector<std::string> clicks;
};

// Tab follows tab_index and skips hidden buttons; shift+Tab from the first button wraps back to
// the last visible one, and space clicks the focused button.
TEST_F(Focus, StartsOnTheFirstButtonAndTabWrapsOverTheVisibleButtons) {
  EXPECT_EQ(window.focused_button(), &first);
  world.tap(Key::tab);
  EXPECT_EQ(window.focused_button(), &second);
  world.tap(Key::tab);
  EXPECT_EQ(window.focused_button(), &first) << "the hidden launcher is passed over";
  launcher.set_visible(true);
  world.tap(Key::tab, /*shift=*/true);
  EXPECT_EQ(window.focused_button(), &launcher);
  world.tap(Key::tab, /*shift=*/true);
  EXPECT_EQ(window.focused_button(), &second);
  world.tap(Key::space);
  EXPECT_EQ(clicks, std::vector<std::string>{"second"});
}

// A press without a release is enough to move the focus and mark the button pressed.
TEST_F(Focus, APressedButtonTakesTheFocus) {
  world.runtime.pointer_pressed_at(scene::pixels_to_twips(test::centre_x_pixels(second)),
                                   scene::pixels_to_twips(test::centre_y_pixels(second)));
  EXPECT_EQ(window.focused_button(), &second);
  EXPECT_EQ(window.pressed_button(), &second);
}

// The first space fires and disables the launcher, so the second space clicks nothing; enabling
// the launcher again gives it back the focus, so the third space clicks it.
TEST_F(Focus, TheLauncherTakesTheFocusBackWhenItIsEnabledAgain) {
  arm_launcher();
  world.tap(Key::space);
  EXPECT_EQ(window.focused_button(), nullptr) << "a disabled button cannot hold the focus";
  world.tap(Key::space);
  launcher.set_enabled(true); // the missile reloads
  world.tap(Key::space);
  EXPECT_EQ(clicks, (std::vector<std::string>{"launcher", "launcher"}));
}

// Hiding the launcher while it is disabled cancels its claim to the focus, so neither re-enabling
// it nor showing it again brings the focus back.
TEST_F(Focus, ALauncherHiddenWhileDisabledDoesNotTakeTheFocusBack) {
  arm_launcher();
  world.tap(Key::space);
  launcher.set_visible(false); // the game ends while the missile flies
  launcher.set_enabled(true);  // and the missile reloads unseen
  EXPECT_EQ(window.focused_button(), nullptr);
  launcher.set_visible(true);
  world.tap(Key::space);
  EXPECT_EQ(clicks, std::vector<std::string>{"launcher"});
}

// The claim is lost on hiding even when the button is shown again before it is enabled.
TEST_F(Focus, HidingForgetsTheFocusEvenWhenShownAgainBeforeBeingEnabled) {
  arm_launcher();
  world.tap(Key::space); // disables it: the window remembers it
  launcher.set_visible(false);
  launcher.set_visible(true);
  launcher.set_enabled(true);
  EXPECT_EQ(window.focused_button(), nullptr);
  world.tap(Key::space);
  EXPECT_EQ(clicks, std::vector<std::string>{"launcher"});
}

// Tab from no focus goes to the first button; enabling the launcher afterwards leaves the focus
// there.
TEST_F(Focus, FocusGivenElsewhereMeanwhileIsNotTakenBack) {
  arm_launcher();
  world.tap(Key::space);
  world.tap(Key::tab);
  EXPECT_EQ(window.focused_button(), &first);
  launcher.set_enabled(true);
  EXPECT_EQ(window.focused_button(), &first);
}

// Nothing holds the focus after hiding, so space clicks nothing; Tab then moves on to the next
// visible button, the second.
TEST_F(Focus, HidingTheFocusedButtonLeavesNothingFocusedUntilTab) {
  first.set_visible(false);
  EXPECT_EQ(window.focused_button(), nullptr);
  world.tap(Key::space);
  EXPECT_TRUE(clicks.empty());
  world.tap(Key::tab);
  EXPECT_EQ(window.focused_button(), &second);
}

} // namespace
