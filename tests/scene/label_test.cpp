// SPDX-License-Identifier: MIT
#include "support/world.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using scene::Image;
using scene::Kind;
using scene::Label;

// Picture names, compared by value in the image check below.
constexpr scene::Picture earth = "earth.gif", shining = "shining.gif";

// A label that fits its text, one that keeps its designed size, and two
// images of different pictures, the second hidden.
constexpr std::array<scene::ElementRow, 4> elements{{
    {.name = "message",
     .left = 600,
     .top = 900,
     .width = 300,
     .height = 300,
     .tab_index = 0,
     .look = {.auto_size = true, .font = {.quarter_points = 87}}}, // 29 pixels a character here
    {.name = "counter", .left = 1500, .width = 645, .height = 435, .tab_index = 1, .caption = "0"},
    {.name = "picture",
     .index = 0,
     .kind = Kind::image,
     .left = -30,
     .width = 2000,
     .height = 1500,
     .picture = earth},
    {.name = "picture",
     .index = 1,
     .kind = Kind::image,
     .left = 300,
     .top = 300,
     .width = 600,
     .height = 600,
     .visible = false,
     .picture = shining},
}};
// The window is 3000 twips square; the 15 in the size checks below is twips per pixel.
const scene::WindowDesign design{.window = {.scale_width = 3000, .scale_height = 3000}, .elements = elements};

class Labels : public ::testing::Test {
protected:
  // Builds the window from the design alone, with no handlers of its own.
  test::World world{test::plain_window(design)};
  scene::Form& window = world.window();
  Label& message = window.element<Label>("message");
  Label& counter = window.element<Label>("counter");
};

TEST_F(Labels, ADifferentTextRaisesChangeOnceInsideTheWrite) {
  counter.set_caption("7");
  std::vector<std::string> events;
  // The handler reads the caption, so its output shows whether the new text is already stored when
  // Change fires.
  counter.on_change([&] { events.push_back("Change sees " + counter.caption()); });

  counter.set_caption("8");
  events.push_back("write returned");
  // Writing the same text again raises no second Change, so only one "Change sees" entry is
  // expected.
  counter.set_caption("8");

  EXPECT_EQ(events, (std::vector<std::string>{"Change sees 8", "write returned"}));
}

TEST_F(Labels, AnAutoSizeLabelGrowsRightAndDownToItsNewText) {
  // Nine characters at 29 pixels each make 9 × 29 × 15 = 3915 twips wide and 29 × 15 = 435 high,
  // while left and top stay at 600 and 900, so it grows right and down.
  message.set_caption("もういっかいだな！");
  // counter has no auto_size, so eight characters leave its designed 645 × 435 unchanged.
  counter.set_caption("12345678");

  EXPECT_EQ(message.left(), 600);
  EXPECT_EQ(message.top(), 900);
  EXPECT_EQ(message.width(), 9 * 29 * 15);
  EXPECT_EQ(message.height(), 29 * 15);
  EXPECT_EQ(counter.width(), 645);
  EXPECT_EQ(counter.height(), 435);
}

TEST_F(Labels, OnlyChangesThatShowAskForARedraw) {
  // Clears any request left from building the window, so each check below starts from none.
  window.take_redraw_request();

  counter.set_left(counter.left());
  EXPECT_FALSE(window.take_redraw_request()) << "writing the same value";
  counter.set_visible(false);
  EXPECT_TRUE(window.take_redraw_request());
  // A fractional left is kept exactly, as the check after the hidden changes shows.
  counter.set_left(100.5f);
  counter.set_top(-20);
  counter.set_caption("3");
  EXPECT_FALSE(window.take_redraw_request()) << "a hidden label changes unseen";
  EXPECT_EQ(counter.left(), 100.5f) << "positions are stored exactly as written";
  // Showing it again asks for a redraw, and the position written while hidden is still in place.
  counter.set_visible(true);
  EXPECT_TRUE(window.take_redraw_request());
  EXPECT_EQ(counter.top(), -20);
  counter.set_caption("4");
  EXPECT_TRUE(window.take_redraw_request());
}

TEST_F(Labels, AnImageTakingAnotherImagesPictureKeepsItsOwnPlaceAndSize) {
  Image& shown = window.element<Image>("picture", 0);
  const Image& source = window.element<Image>("picture", 1);

  // Copies only the picture; the target keeps its own place and size, and the source stays hidden.
  shown.set_picture(source.picture());

  EXPECT_EQ(shown.picture(), shining);
  EXPECT_EQ(shown.left(), -30);
  EXPECT_EQ(shown.top(), 0);
  EXPECT_EQ(shown.width(), 2000);
  EXPECT_EQ(shown.height(), 1500);
  EXPECT_FALSE(source.visible());
}

} // namespace
