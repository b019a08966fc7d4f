#include "support/world.h"

#include <gtest/gtest.h>

namespace {

using scene::Image;
using scene::Label;

TEST(LabelCaption, ADifferentTextRaisesChangeOnceInsideTheWrite) {
  test::World world(test::plain_window);
  Label& ten = world.window().element<Label>("ten");
  ten.set_caption("7");
  std::vector<std::string> events;
  ten.on_change([&] { events.push_back("Change sees " + ten.caption()); });

  ten.set_caption("8");
  events.push_back("write returned");
  ten.set_caption("8");

  EXPECT_EQ(events, (std::vector<std::string>{"Change sees 8", "write returned"}));
}

TEST(LabelCaption, AnAutoSizeLabelGrowsRightAndDownToItsNewText) {
  test::World world(test::plain_window);
  Label& mes2 = world.window().element<Label>("mes2"); // 21.75 pt: 29 pixels a character here
  Label& ten = world.window().element<Label>("ten");   // not automatic

  mes2.set_caption("もういっかいだな！");
  ten.set_caption("12345678");

  EXPECT_EQ(mes2.left(), 4455);
  EXPECT_EQ(mes2.top(), 6750);
  EXPECT_EQ(mes2.width(), 9 * 29 * 15);
  EXPECT_EQ(mes2.height(), 29 * 15);
  EXPECT_EQ(ten.width(), 645);
  EXPECT_EQ(ten.height(), 435);
}

TEST(Redraw, OnlyChangesThatShowAskForARedraw) {
  test::World world(test::plain_window);
  scene::Form& window = world.window();
  Label& co2 = window.element<Label>("CO2");
  window.take_redraw_request();

  co2.set_left(co2.left());
  EXPECT_FALSE(window.take_redraw_request()) << "writing the same value";
  co2.set_visible(false);
  EXPECT_TRUE(window.take_redraw_request());
  co2.set_left(100.5f);
  co2.set_top(-20);
  EXPECT_FALSE(window.take_redraw_request()) << "a hidden label drifts unseen";
  EXPECT_EQ(co2.left(), 100.5f) << "positions are stored exactly as written";
  co2.set_visible(true);
  EXPECT_TRUE(window.take_redraw_request());
  EXPECT_EQ(co2.top(), -20);
}

TEST(ImagePicture, TakingAnotherImagesPictureKeepsItsOwnPlaceAndSize) {
  test::World world(test::plain_window);
  Image& shown = world.window().element<Image>("Erath", 0);
  const Image& source = world.window().element<Image>("Erath", 1);

  shown.set_picture(source.picture());

  EXPECT_EQ(shown.picture(), scene::Picture::shining_earth);
  EXPECT_EQ(shown.left(), -30);
  EXPECT_EQ(shown.top(), 0);
  EXPECT_EQ(shown.width(), 10695);
  EXPECT_EQ(shown.height(), 5655);
  EXPECT_FALSE(source.visible());
}

} // namespace
