// SPDX-License-Identifier: MIT
#include "support/world.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using scene::CommandButton;
using scene::Form;
using scene::Kind;
using scene::Label;

// Three labels, a picture, a storage cell and the buttons that play again
// and quit, with a timer that runs from the load and one that waits.
constexpr std::array<scene::ElementRow, 7> elements{{
    {.name = "again", .kind = Kind::command_button, .width = 900, .height = 600, .tab_index = 0},
    {.name = "quit", .kind = Kind::command_button, .left = 1050, .width = 900, .height = 600, .tab_index = 1},
    {.name = "score", .top = 900, .width = 600, .height = 300, .tab_index = 2, .caption = "0"},
    {.name = "drifter",
     .left = 900,
     .top = 900,
     .width = 600,
     .height = 300,
     .tab_index = 3,
     .caption = "CO2"},
    {.name = "hint", .top = 1500, .width = 600, .height = 300, .tab_index = 4, .caption = "go"},
    {.name = "flag", .kind = Kind::text_box, .visible = false, .tab_index = 5, .caption = "0"},
    {.name = "earth",
     .kind = Kind::image,
     .top = 2000,
     .width = 3000,
     .height = 1000,
     .picture = "earth.gif"},
}};
// drift runs every 300 ms from the load; missile waits until a test enables it.
constexpr std::array<scene::TimerRow, 2> timers{{
    {.name = "drift", .interval_ms = 300, .enabled = true},
    {.name = "missile", .interval_ms = 30},
}};
const scene::WindowDesign design{
    .window = {.scale_width = 3000, .scale_height = 3000}, .elements = elements, .timers = timers};

// A window whose "again" plays again and whose "quit" quits, and that counts
// its loads and unloads.
struct Counts {
  int loads = 0;
  int unloads = 0;
  // Both flags are set inside the again handler, after the old window has been unloaded and a new
  // one shown.
  bool old_window_still_usable = false;
  bool old_timers_stopped = false;
};

// Each call of the returned factory builds a new Form from the same design and hooks handlers that
// hold that form by reference, so a replay runs its handler on the old form while the runtime
// makes another.
scene::Runtime::WindowFactory counting_window(Counts& counts) {
  return [&counts](scene::Runtime& runtime) {
    auto window = std::make_unique<Form>(runtime, design);
    Form& form = *window;
    form.on_load([&counts] { ++counts.loads; });
    form.on_unload([&counts] { ++counts.unloads; });
    // Quitting is only an Unload; the tests show that this alone ends the program.
    form.element<CommandButton>("quit").on_click([&form] { form.Unload(); });
    form.element<CommandButton>("again").on_click([&form, &counts] {
      // Unload then Show makes the runtime build a fresh window, while this lambda still refers to
      // the old one, whose score of "8" must still be readable.
      form.Unload();
      form.Show();
      // The handler still runs on the old window: it must not be freed yet.
      counts.old_window_still_usable = !form.loaded() && form.element<Label>("score").caption() == "8";
      // Unloading must stop both timers, including missile, which the test enabled after the load.
      counts.old_timers_stopped = !form.timer("drift").enabled() && !form.timer("missile").enabled();
    });
    return window;
  };
}

TEST(Lifecycle, PlayAgainInsideAClickBuildsAFreshDesignedWindow) {
  Counts counts;
  test::World world(counting_window(counts));
  Form& first = world.window();
  // Leave marks of a game everywhere.
  first.element<Label>("score").set_caption("8");
  first.element<Label>("drifter").set_left(123.5f);
  first.element<Label>("hint").set_visible(false);
  first.element<scene::TextBox>("flag").set_text("1");
  first.element<scene::Image>("earth").set_picture("shining.gif");
  first.element<CommandButton>("quit").set_enabled(false);
  first.timer("missile").set_enabled(true);
  first.element<CommandButton>("again").SetFocus();

  world.click(first.element<CommandButton>("again"));

  // Two loads and one unload: the first window went once and a second arrived.
  ASSERT_TRUE(world.loaded());
  EXPECT_EQ(counts.loads, 2);
  EXPECT_EQ(counts.unloads, 1);
  EXPECT_TRUE(counts.old_window_still_usable);
  EXPECT_TRUE(counts.old_timers_stopped);
  // Counts both the first Show and the replay's.
  EXPECT_EQ(world.runtime.shows(), 2u);
  // The replay gives a new Form object, not the old one reset.
  EXPECT_NE(&world.window(), &first);
  test::expect_designed_state(world.window(), design);
  EXPECT_EQ(world.window().focused_button(), &world.window().element<CommandButton>("again"));
}

TEST(Lifecycle, QuitAndTheCloseBoxBothUnloadAndEndTheProgram) {
  // The same checks run once for the quit button and once for the close box.
  for (const bool by_close_box : {false, true}) {
    Counts counts;
    test::World world(counting_window(counts));
    // Enabling missile, which the design leaves off, checks that unloading stops timers started
    // later as well.
    world.window().timer("missile").set_enabled(true);
    if (by_close_box)
      world.runtime.close_requested();
    else
      world.click(world.window().element<CommandButton>("quit"));
    EXPECT_FALSE(world.loaded()) << by_close_box;
    EXPECT_EQ(counts.unloads, 1) << by_close_box;
    EXPECT_EQ(world.runtime.next_timer_deadline_ms(), std::nullopt) << "every timer stopped";
    // With every timer stopped this delivers nothing, and a second close request must not unload
    // again, so unloads stays at 1.
    world.runtime.deliver_due_timers(); // nothing left to deliver to
    world.runtime.close_requested();
    EXPECT_EQ(counts.unloads, 1);
  }
}

TEST(Lifecycle, TicksStillDueForAnUnloadedWindowAreDropped) {
  Counts counts;
  test::World world(counting_window(counts));
  int late_ticks = 0;
  Form& first = world.window();
  // Both timers fall due at once; the first to tick plays again.
  first.timer("missile").set_enabled(true);
  // missile was enabled at the start with a 30 ms interval, so after 270 ms its next deadline is
  // 300, the same as drift's.
  world.advance_ms(270);
  // Handlers are set only after the first 270 ms, so missile's earlier ticks count nothing.
  first.timer("drift").on_timer([&first] {
    first.Unload();
    first.Show();
  });
  first.timer("missile").on_timer([&late_ticks] { ++late_ticks; });
  // At 300 drift ticks and replaces the window; missile's tick, due at the same time on the old
  // window, is dropped, so late_ticks stays 0.
  world.advance_ms(30);
  EXPECT_EQ(counts.loads, 2);
  EXPECT_EQ(late_ticks, 0);
  EXPECT_NE(&world.window(), &first);
  // The replacement window shows none of missile's enabling, being built from the design.
  test::expect_designed_state(world.window(), design);
}

} // namespace
