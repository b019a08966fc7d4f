#include "support/world.h"

#include <gtest/gtest.h>

namespace {

using scene::CommandButton;
using scene::Form;
using scene::Label;

// A window whose "re" plays again and whose "ed" quits, as the game's do,
// and that counts its loads and unloads.
struct Counts {
  int loads = 0;
  int unloads = 0;
  bool old_window_still_usable = false;
};

scene::Runtime::WindowFactory counting_window(Counts& counts) {
  return [&counts](scene::Runtime& runtime) {
    auto window = std::make_unique<Form>(runtime);
    Form& form = *window;
    form.on_load([&counts] { ++counts.loads; });
    form.on_unload([&counts] { ++counts.unloads; });
    form.element<CommandButton>("ed").on_click([&form] { form.Unload(); });
    form.element<CommandButton>("re").on_click([&form, &counts] {
      form.Unload();
      form.Show();
      // The handler still runs on the old window: it must not be freed yet.
      counts.old_window_still_usable = !form.loaded() && form.element<Label>("ten").caption() == "8";
    });
    return window;
  };
}

TEST(Lifecycle, PlayAgainInsideAClickBuildsAFreshDesignedWindow) {
  Counts counts;
  test::World world(counting_window(counts));
  Form& first = world.window();
  // Leave marks of a game everywhere.
  first.element<Label>("ten").set_caption("8");
  first.element<Label>("CO2").set_left(123.5f);
  first.element<Label>("NOx").set_visible(false);
  first.element<scene::TextBox>("Text1", 3).set_text("1");
  first.element<scene::Image>("Erath", 0).set_picture(scene::Picture::shining_earth);
  first.element<CommandButton>("st").set_visible(false);
  first.element<CommandButton>("dai").set_enabled(false);
  first.timer("tamaT").set_enabled(true);
  first.timer("endT").set_enabled(true);
  first.element<CommandButton>("re").set_visible(true);

  world.click(first.element<CommandButton>("re"));

  ASSERT_TRUE(world.loaded());
  EXPECT_EQ(counts.loads, 2);
  EXPECT_EQ(counts.unloads, 1);
  EXPECT_TRUE(counts.old_window_still_usable);
  EXPECT_EQ(world.runtime.shows(), 2u);
  test::expect_designed_state(world.window());
  EXPECT_EQ(world.window().focused_button(), &world.window().element<CommandButton>("st"));
}

TEST(Lifecycle, QuitAndTheCloseBoxBothUnloadAndEndTheProgram) {
  for (const bool by_close_box : {false, true}) {
    Counts counts;
    test::World world(counting_window(counts));
    world.window().timer("gamecou").set_enabled(true);
    if (by_close_box)
      world.runtime.close_requested();
    else
      world.click(world.window().element<CommandButton>("ed"));
    EXPECT_FALSE(world.loaded()) << by_close_box;
    EXPECT_EQ(counts.unloads, 1) << by_close_box;
    EXPECT_EQ(world.runtime.next_timer_deadline_ms(), std::nullopt) << "every timer stopped";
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
  // The eight movers fall due at once; the first to tick plays again.
  first.timer("DXN2T").on_timer([&first] {
    first.Unload();
    first.Show();
  });
  first.timer("DXNT").on_timer([&late_ticks] { ++late_ticks; });
  first.timer("Co2T").on_timer([&late_ticks] { ++late_ticks; });
  world.advance_ms(300);
  EXPECT_EQ(counts.loads, 2);
  EXPECT_EQ(late_ticks, 0);
  EXPECT_NE(&world.window(), &first);
  test::expect_designed_state(world.window());
}

} // namespace
