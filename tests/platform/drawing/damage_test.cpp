// SPDX-License-Identifier: MIT
// Which places a frame draws again, worked out from a small window of our
// own: a name in front of an opaque card, the card, a name behind it, a
// name in the open and a button behind the card in the stacking order.
// Where a caption has ink comes from a stand-in for the host's rasteriser.
#include "platform/drawing/damage.h"
#include "platform/drawing/print_rect.h"
#include "support/world.h"

#include <array>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::Rect;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A caption's glyphs lie two pixels inside its box on every side; an empty
// caption has none.
class InsetInk final : public platform::CaptionInk {
public:
  Rect ink_in(const scene::Label& label, const Rect& box) override {
    if (label.caption().empty()) return {box.x, box.y, 0, 0};
    return {box.x + 2, box.y + 2, box.w - 4, box.h - 4};
  }
};

constexpr scene::Look name_look{.fore_color = {255, 0, 0}};
constexpr scene::Look card_look{.back_color = {128, 255, 255}, .back_style = scene::BackStyle::opaque};

// From the front; a pixel is 15 twips.
const std::array<scene::ElementRow, 5> rows{{
    {.name = "above",
     .left = 300,
     .top = 300,
     .width = 600,
     .height = 300,
     .caption = "CO2",
     .look = name_look},
    {.name = "card", .width = 3000, .height = 3000, .look = card_look},
    {.name = "below",
     .left = 300,
     .top = 1500,
     .width = 600,
     .height = 300,
     .caption = "NOx",
     .look = name_look},
    {.name = "open",
     .left = 4500,
     .top = 300,
     .width = 600,
     .height = 300,
     .caption = "SOx",
     .look = name_look},
    {.name = "button",
     .kind = scene::Kind::command_button,
     .left = 300,
     .top = 2400,
     .width = 900,
     .height = 300,
     .tab_index = 0,
     .caption = "OK"},
}};
const scene::WindowDesign design{.window = {.caption = "test", .scale_width = 9000, .scale_height = 6000},
                                 .elements = rows};
const Rect window_bounds{0, 0, 600, 400};

class Damage : public ::testing::Test {
protected:
  platform::FrameElements frame() { return platform::frame_elements(world.window(), 1.0, ink); }
  std::vector<Rect> changes() { return tracker.changes(frame(), window_bounds); }
  scene::Label& label(std::string_view name) const { return world.window().element<scene::Label>(name); }

  test::World world{test::plain_window(design)};
  InsetInk ink;
  platform::DamageTracker tracker;
};

TEST_F(Damage, AMovedNameRedrawsWhereItsGlyphsWereAndWhereTheyAre) {
  EXPECT_FALSE(tracker.remembers_a_frame());
  tracker.remember(frame());
  EXPECT_TRUE(tracker.remembers_a_frame());
  EXPECT_THAT(changes(), IsEmpty()) << "nothing changed";

  label("open").set_left(4500 + 1500); // 100 pixels to the right
  EXPECT_THAT(changes(), UnorderedElementsAre(Rect{302, 22, 36, 16}, Rect{402, 22, 36, 16}));
  EXPECT_THAT(changes(), IsEmpty()) << "the move is remembered as drawn";

  label("open").set_left(4500 + 1530); // two pixels more: one place holds both
  EXPECT_THAT(changes(), ElementsAre(Rect{402, 22, 38, 16}));

  label("open").set_left(4500);
  label("open").set_left(4500 + 1530);
  EXPECT_THAT(changes(), IsEmpty()) << "moved and moved back before the frame";
}

TEST_F(Damage, ANameThatAppearsVanishesOrChangesItsCaptionRedrawsItsPlace) {
  tracker.remember(frame());
  label("open").set_visible(false);
  EXPECT_THAT(changes(), ElementsAre(Rect{302, 22, 36, 16})) << "where its glyphs were";
  label("open").set_visible(true);
  EXPECT_THAT(changes(), ElementsAre(Rect{302, 22, 36, 16})) << "where they are again";
  label("open").set_caption("");
  EXPECT_THAT(changes(), ElementsAre(Rect{302, 22, 36, 16})) << "glyphs gone, nothing new to draw";
}

TEST_F(Damage, AnOpaqueLabelHidesChangesBehindItButNotInFrontOrOnButtons) {
  tracker.remember(frame());
  label("below").set_left(300 + 150);
  EXPECT_THAT(changes(), IsEmpty()) << "a name behind the card";

  label("above").set_left(300 + 150);
  EXPECT_THAT(changes(), ElementsAre(Rect{22, 22, 46, 16})) << "a name in front of it";

  label("below").set_top(3000 - 150); // half out from under the card
  EXPECT_THAT(changes(), ElementsAre(Rect{32, 192, 36, 16})) << "only its new place shows";

  world.window().element<scene::CommandButton>("button").set_enabled(false);
  EXPECT_THAT(changes(), ElementsAre(Rect{20, 160, 60, 20})) << "a button lies above every label";
}

// Another window, whose elements come in another order: "open" and "above"
// as in the first, and a name that the first did not have.
const std::array<scene::ElementRow, 3> reordered_rows{{
    rows[3],
    {.name = "new",
     .left = 4500,
     .top = 3000,
     .width = 600,
     .height = 300,
     .caption = "DXN",
     .look = name_look},
    rows[0],
}};
const scene::WindowDesign reordered_design{.window = design.window, .elements = reordered_rows};

TEST_F(Damage, ElementsAreKnownByNameAndIndexWhereverTheyLie) {
  tracker.remember(frame());
  const test::World other{test::plain_window(reordered_design)};
  EXPECT_THAT(tracker.changes(platform::frame_elements(other.window(), 1.0, ink), window_bounds),
              ElementsAre(Rect{302, 202, 36, 16}))
      << "only the name that was never drawn";
}

TEST_F(Damage, ARegionThatAnOpaqueLabelHoldsIsDrawnFromThatLabelForwards) {
  const platform::FrameElements elements = frame();
  ASSERT_EQ(elements[1].key.first, "card");
  struct Case {
    const char* name;
    Rect region;
    std::optional<std::size_t> cover;
  };
  const Case cases[] = {
      {"inside the card", {10, 10, 50, 50}, 1},
      {"the card's whole box", {0, 0, 200, 200}, 1},
      {"reaching past it", {150, 10, 60, 10}, std::nullopt},
      {"in the open", {300, 20, 40, 20}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::front_most_cover(elements, c.region), c.cover);
  }
  label("card").set_visible(false);
  EXPECT_EQ(platform::front_most_cover(frame(), {10, 10, 50, 50}), std::nullopt) << "a hidden card";
}

} // namespace
