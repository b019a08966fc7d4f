#include "support/world.h"

#include <gtest/gtest.h>

namespace {

using scene::CommandButton;
using scene::Key;

class Focus : public ::testing::Test {
protected:
  Focus() {
    for (CommandButton* button : {&st, &ed, &dai})
      button->on_click([this, button] { clicks.push_back(std::string(button->name())); });
  }
  // Shows the launcher with the focus, as the start of a game does, and makes
  // a click on it disable it, as firing does.
  void arm_launcher() {
    dai.set_visible(true);
    dai.SetFocus();
    dai.on_click([this] {
      clicks.push_back("dai");
      dai.set_enabled(false);
    });
  }

  test::World world{test::plain_window};
  scene::Form& window = world.window();
  CommandButton& st = window.element<CommandButton>("st");
  CommandButton& ed = window.element<CommandButton>("ed");
  CommandButton& dai = window.element<CommandButton>("dai");
  std::vector<std::string> clicks;
};

TEST_F(Focus, StartsOnStartAndTabWrapsOverTheVisibleButtons) {
  EXPECT_EQ(window.focused_button(), &st);
  world.tap(Key::tab);
  EXPECT_EQ(window.focused_button(), &ed);
  world.tap(Key::tab);
  EXPECT_EQ(window.focused_button(), &st);
  world.tap(Key::tab, /*shift=*/true);
  EXPECT_EQ(window.focused_button(), &ed);
  world.tap(Key::space);
  EXPECT_EQ(clicks, std::vector<std::string>{"ed"});
}

TEST_F(Focus, APressedButtonTakesTheFocus) {
  world.runtime.pointer_pressed(test::centre_x_pixels(ed), test::centre_y_pixels(ed));
  EXPECT_EQ(window.focused_button(), &ed);
  EXPECT_EQ(window.pressed_button(), &ed);
}

TEST_F(Focus, TheLauncherTakesTheFocusBackWhenItIsEnabledAgain) {
  arm_launcher();
  world.tap(Key::space);
  EXPECT_EQ(window.focused_button(), nullptr) << "a disabled button cannot hold the focus";
  world.tap(Key::space);
  dai.set_enabled(true); // the missile reloads
  world.tap(Key::space);
  EXPECT_EQ(clicks, (std::vector<std::string>{"dai", "dai"}));
}

TEST_F(Focus, ALauncherHiddenWhileDisabledDoesNotTakeTheFocusBack) {
  arm_launcher();
  world.tap(Key::space);
  dai.set_visible(false); // the game ends while the missile flies
  dai.set_enabled(true);  // and the missile reloads unseen
  EXPECT_EQ(window.focused_button(), nullptr);
  dai.set_visible(true);
  world.tap(Key::space);
  EXPECT_EQ(clicks, std::vector<std::string>{"dai"});
}

TEST_F(Focus, HidingForgetsTheFocusEvenWhenShownAgainBeforeBeingEnabled) {
  arm_launcher();
  world.tap(Key::space); // disables it: the window remembers it
  dai.set_visible(false);
  dai.set_visible(true);
  dai.set_enabled(true);
  EXPECT_EQ(window.focused_button(), nullptr);
  world.tap(Key::space);
  EXPECT_EQ(clicks, std::vector<std::string>{"dai"});
}

TEST_F(Focus, FocusGivenElsewhereMeanwhileIsNotTakenBack) {
  arm_launcher();
  world.tap(Key::space);
  world.tap(Key::tab);
  EXPECT_EQ(window.focused_button(), &st);
  dai.set_enabled(true);
  EXPECT_EQ(window.focused_button(), &st);
}

TEST_F(Focus, HidingTheFocusedButtonLeavesNothingFocusedUntilTab) {
  st.set_visible(false);
  EXPECT_EQ(window.focused_button(), nullptr);
  world.tap(Key::space);
  EXPECT_TRUE(clicks.empty());
  world.tap(Key::tab);
  EXPECT_EQ(window.focused_button(), &ed);
}

} // namespace
