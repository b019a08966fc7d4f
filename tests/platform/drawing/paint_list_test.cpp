// SPDX-License-Identifier: MIT
// What a frame draws, as operations, from a small window of our own: a name
// in front of an opaque card, the card, a picture and two buttons, on a blue
// field. Every list below is written out by hand. Text is measured by a
// stand-in for the host's fonts: six pixels a glyph at 1×, each widened by
// the overstrike of a bold face, which has no bold weight of its own.
#include "platform/drawing/font_size.h"
#include "platform/drawing/paint_list.h"
#include "platform/drawing/print_rect.h"
#include "support/world.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace platform::paint {

// Failures print the operations as they are written below.
void describe(const Operation& operation, std::ostream* out) {
  // Writes a colour as three braced channels, red then green then blue, the same form the colour
  // literals take in the expected lists below, so a failing list can be compared with its source
  // by eye.
  const auto colour = [](scene::Color c) {
    return "{" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "}";
  };
  // The visitor picks the lambda for whichever kind of operation the variant holds, so each kind
  // prints as one line in the same order of fields its expected value is written with.
  std::visit(
      scene::Overloaded{
          [&](const Clip& clip) { *out << "clip " << testing::PrintToString(clip.rect); },
          [&](const Unclip&) { *out << "unclip"; },
          [&](const Fill& fill) {
            *out << "fill " << testing::PrintToString(fill.rect) << " " << colour(fill.colour);
          },
          [&](const Picture& picture) {
            *out << "picture " << picture.picture << " " << testing::PrintToString(picture.rect);
          },
          [&](const Text& text) {
            *out << "text " << colour(text.colour) << " at " << text.x << "," << text.y << " "
                 << text.block.width_px << "x" << text.block.height_px << " overstrike "
                 << text.overstrike_px;
            // Each line of a text block prints with its text and its offset inside the block,
            // which is where a wrong break or a wrong alignment shows.
            for (const auto& line : text.block.lines)
              *out << " [" << line.text << " @" << line.x_px << "," << line.top_px << "]";
          },
          [&](const Backdrop& backdrop) { *out << "backdrop " << testing::PrintToString(backdrop.rect); },
      },
      operation);
}

// GoogleTest finds PrintTo through argument-dependent lookup, so these overloads live in the
// operations' own namespace, one for each kind; each passes its operation on to describe, which
// takes the whole variant.
void PrintTo(const Clip& op, std::ostream* out) {
  describe(op, out);
}
void PrintTo(const Unclip& op, std::ostream* out) {
  describe(op, out);
}
void PrintTo(const Fill& op, std::ostream* out) {
  describe(op, out);
}
void PrintTo(const Picture& op, std::ostream* out) {
  describe(op, out);
}
void PrintTo(const Text& op, std::ostream* out) {
  describe(op, out);
}
void PrintTo(const Backdrop& op, std::ostream* out) {
  describe(op, out);
}

} // namespace platform::paint

namespace {

using platform::PaintList;
using platform::Rect;
using platform::TextBlock;
namespace paint = platform::paint;

// Measures text without the host: every glyph advances six pixels times the scale, rounded, plus
// the overstrike, and its ink covers its whole advance.
class StandInFont final : public platform::FontMetrics {
public:
  // The advance rounds 6 × scale, so it is 6 at 1×, 9 at 1.5× and 12 at 2×; the line height and
  // the overstrike come from platform::font_size for the spec's size and weight.
  StandInFont(const scene::FontSpec& font, double scale)
      : advance_px_(static_cast<int>(std::lround(6 * scale))),
        size_(platform::font_size(font.quarter_points, scale, {}, font.bold)) {}
  // For example, bold "AB" at 1× with an overstrike of 1 measures 2 × (6 + 1) = 14 pixels.
  int width_px(std::string_view line) const override {
    return static_cast<int>(line.size()) * (advance_px_ + size_.overstrike_px);
  }
  platform::InkSpan ink_px(std::string_view line) const override { return {0, width_px(line)}; }
  int line_height_px() const override { return size_.line_height_px; }
  int overstrike_px() const override { return size_.overstrike_px; }

private:
  int advance_px_;
  platform::FontSize size_;
};

class StandInFonts final : public platform::TextMetrics {
public:
  // A font is made on its first request and kept in the map, so the same size, weight and scale
  // always give back the same object; std::map never moves its nodes, so the pointer stays good
  // while this object lives.
  const platform::FontMetrics* font(const scene::FontSpec& font, double scale) override {
    const auto key = std::tuple(font.quarter_points, font.bold, scale);
    return &fonts_.try_emplace(key, font, scale).first->second;
  }

private:
  // The key holds just the size, the weight and the scale, the only parts of a spec that
  // StandInFont reads.
  std::map<std::tuple<int, bool, double>, StandInFont> fonts_;
};

// Each label's glyphs fill its box.
class WholeBoxInk final : public platform::CaptionInk {
public:
  // Returns the caption's box unchanged, whatever the caption holds.
  Rect ink_in(const scene::Label&, const Rect& box) override { return box; }
};

// blue is the window's field; face, white, light, shadow and dark_shadow are the colours the
// button faces below are built from.
constexpr scene::Color blue{0, 0, 255}, cyan{128, 255, 255}, red{255, 0, 0}, black{0, 0, 0},
    white{255, 255, 255}, light{227, 227, 227}, shadow{128, 128, 128}, dark_shadow{64, 64, 64},
    face{212, 208, 200}, orange{255, 128, 0};
// 36 quarter points is a 9-point face.
constexpr scene::FontSpec nine_point{.quarter_points = 36};
constexpr scene::FontSpec bold_nine_point{.quarter_points = 36, .bold = true};

// From the front; a pixel is 15 twips.
const std::array<scene::ElementRow, 7> rows{{
    {.name = "bold",
     .left = 6000,
     .top = 3000,
     .width = 600,
     .height = 300,
     .caption = "AB",
     .look = {.fore_color = red, .font = bold_nine_point}},
    {.name = "name",
     .left = 300,
     .top = 300,
     .width = 600,
     .height = 300,
     .caption = "AB",
     .look = {.fore_color = red, .font = nine_point}},
    {.name = "card",
     .width = 3000,
     .height = 3000,
     .look = {.back_color = cyan, .back_style = scene::BackStyle::opaque}},
    {.name = "earth",
     .kind = scene::Kind::image,
     .left = 3300,
     .width = 1500,
     .height = 1500,
     .picture = "earth.gif"},
    {.name = "other",
     .kind = scene::Kind::command_button,
     .left = 4500,
     .top = 4500,
     .width = 180,
     .height = 120,
     .tab_index = 0},
    {.name = "ok",
     .kind = scene::Kind::command_button,
     .left = 300,
     .top = 3300,
     .width = 180,
     .height = 120,
     .tab_index = 1,
     .caption = "OK",
     .look = {.fore_color = black, .font = nine_point}},
    {.name = "painted",
     .kind = scene::Kind::command_button,
     .left = 7500,
     .top = 4500,
     .width = 180,
     .height = 120,
     .tab_index = 2,
     .caption = "OK",
     .look = {.fore_color = black,
              .back_color = orange,
              .font = nine_point,
              .style = scene::ButtonStyle::graphical}},
}};
// 9000 × 6000 twips at 15 twips a pixel is a window of 600 × 400 pixels at 1×.
const scene::WindowDesign design{
    .window = {.caption = "test", .back_color = blue, .scale_width = 9000, .scale_height = 6000},
    .elements = rows};

// Builds an expected text operation; unless given, the font is the plain 9-point one with no
// overstrike at 1×.
paint::Text text(std::string_view element, scene::Color colour, int x, int y, TextBlock block,
                 const scene::FontSpec& font = nine_point, int overstrike_px = 0, double scale = 1.0) {
  // Every expected key pairs the element's name with scene::no_index.
  return {.element = {element, scene::no_index},
          .font = font,
          .scale = scale,
          .colour = colour,
          .x = x,
          .y = y,
          .block = std::move(block),
          .overstrike_px = overstrike_px};
}

class PaintListTest : public ::testing::Test {
protected:
  // Takes the frame again on each call, so whatever the test changed in the world since the last
  // list shows; the field is the window's blue.
  PaintList list(const std::vector<Rect>& regions, double scale = 1.0) {
    elements = platform::frame_elements(world.window(), scale, ink);
    return platform::paint_list({.elements = elements, .field = blue, .scale = scale}, regions, fonts);
  }
  template <class Element> Element& element(std::string_view name) {
    return world.window().element<Element>(name);
  }

  test::World world{test::plain_window(design)};
  WholeBoxInk ink;
  StandInFonts fonts;
  // The frame taken by the latest call to list.
  platform::FrameElements elements;
};

TEST_F(PaintListTest, ARegionIsDrawnFromTheFrontMostLabelThatCoversItOrFromTheField) {
  // The card covers pixels 0 to 200 both ways (3000 twips), and the name's box is {20, 20, 40,
  // 20}; its caption is cut to that box inside the region, {20, 20, 10, 10}, and after it the clip
  // goes back to the region.
  const Rect inside_card{10, 10, 20, 20};
  EXPECT_EQ(list({inside_card}),
            (PaintList{
                paint::Clip{inside_card},
                paint::Fill{{0, 0, 200, 200}, cyan},
                paint::Clip{{20, 20, 10, 10}},
                text("name", red, 20, 20, {.lines = {{"AB", 0, 0}}, .width_px = 40, .height_px = 12}),
                paint::Clip{inside_card},
                paint::Unclip{},
            }))
      << "the card hides the field and the picture behind it; the name's caption is cut to its box";

  // This region runs to x 230, past the card's right edge at 200, so no label covers it; the
  // picture's box starts at 3300 / 15 = 220, and the name, at x 20 to 60, is not in it at all.
  const Rect across_card_edge{190, 10, 40, 20};
  EXPECT_EQ(list({across_card_edge}),
            (PaintList{
                paint::Clip{across_card_edge},
                paint::Fill{across_card_edge, blue},
                paint::Picture{{"earth", scene::no_index}, "earth.gif", {220, 0, 100, 100}},
                paint::Fill{{0, 0, 200, 200}, cyan},
                paint::Unclip{},
            }))
      << "the field shows, and everything that lies there is drawn from the back";

  // With the card gone, the same region starts from the field and keeps the name's caption.
  element<scene::Label>("card").set_visible(false);
  EXPECT_EQ(list({inside_card}),
            (PaintList{
                paint::Clip{inside_card},
                paint::Fill{inside_card, blue},
                paint::Clip{{20, 20, 10, 10}},
                text("name", red, 20, 20, {.lines = {{"AB", 0, 0}}, .width_px = 40, .height_px = 12}),
                paint::Clip{inside_card},
                paint::Unclip{},
            }))
      << "a hidden card covers nothing";
}

// An empty region yields no operation at all, not even a clip.
TEST_F(PaintListTest, NoRegionOrAnEmptyOneDrawsNothing) {
  EXPECT_EQ(list({}), PaintList{});
  EXPECT_EQ(list({{50, 50, 0, 10}}), PaintList{});
}

TEST_F(PaintListTest, EachButtonStateHasItsFaceAndCaption) {
  // The ok button: 300 / 15 = 20, 3300 / 15 = 220, and 180 × 120 twips make 12 × 8 pixels, below
  // the card's bottom edge at 200.
  const Rect at_ok{20, 220, 12, 8};
  // The faces of a 12 x 8 button at 1×: its fill, then the raised bevel's
  // two rings, or pressed the black frame and the grey one inside it.
  const auto raised = [](scene::Color fill) {
    // The white top and left lines stop one pixel short of the far corners, 11 wide and 7 high, so
    // the dark shadow on the right and the bottom owns both corners.
    return PaintList{
        paint::Fill{{20, 220, 12, 8}, fill},       paint::Fill{{20, 220, 11, 1}, white},
        paint::Fill{{20, 220, 1, 7}, white},       paint::Fill{{20, 227, 12, 1}, dark_shadow},
        paint::Fill{{31, 220, 1, 8}, dark_shadow}, paint::Fill{{21, 221, 9, 1}, light},
        paint::Fill{{21, 221, 1, 5}, light},       paint::Fill{{21, 226, 10, 1}, shadow},
        paint::Fill{{30, 221, 1, 6}, shadow},
    };
  };
  // A pressed face: the face colour, then a black line on each of the four sides, then the grey
  // ring one pixel inside it, 10 wide and 6 high.
  const PaintList sunken{
      paint::Fill{{20, 220, 12, 8}, face},   paint::Fill{{20, 220, 12, 1}, black},
      paint::Fill{{20, 227, 12, 1}, black},  paint::Fill{{20, 220, 1, 8}, black},
      paint::Fill{{31, 220, 1, 8}, black},   paint::Fill{{21, 221, 10, 1}, shadow},
      paint::Fill{{21, 226, 10, 1}, shadow}, paint::Fill{{21, 221, 1, 6}, shadow},
      paint::Fill{{30, 221, 1, 6}, shadow},
  };
  // Every other dot of the rectangle three lines inside the face.
  const PaintList focus_dots{
      paint::Fill{{23, 223, 1, 1}, black}, paint::Fill{{23, 224, 1, 1}, black},
      paint::Fill{{25, 223, 1, 1}, black}, paint::Fill{{25, 224, 1, 1}, black},
      paint::Fill{{27, 223, 1, 1}, black}, paint::Fill{{27, 224, 1, 1}, black},
  };
  // "OK" is 12 pixels wide and 12 high: centred in the face, it starts two
  // pixels above it.
  const TextBlock ok{.lines = {{"OK", 0, 0}}, .width_px = 12, .height_px = 12};
  // No label covers a button, so each button list opens with the clip and the field's blue and
  // closes with the unclip.
  const auto in_button = [&](PaintList face_and_caption) {
    PaintList whole{paint::Clip{at_ok}, paint::Fill{at_ok, blue}};
    whole.insert(whole.end(), face_and_caption.begin(), face_and_caption.end());
    whole.push_back(paint::Unclip{});
    return whole;
  };
  // As with a label's caption, the text is clipped to the button's box within the region, here the
  // same rectangle, and the clip is then set back to the region.
  const auto caption = [&](std::initializer_list<paint::Text> texts) {
    PaintList drawn{paint::Clip{at_ok}};
    drawn.insert(drawn.end(), texts.begin(), texts.end());
    drawn.push_back(paint::Clip{at_ok});
    return drawn;
  };
  // Joins the parts in order: the face first, then any focus dots, then the caption.
  const auto joined = [](std::initializer_list<PaintList> parts) {
    PaintList all;
    for (const PaintList& part : parts)
      all.insert(all.end(), part.begin(), part.end());
    return all;
  };

  auto& button = element<scene::CommandButton>("ok");
  // The caption, 12 × 12 in a 12 × 8 face, centres at x 20 + (12 − 12) / 2 = 20 and y 220 + (8 −
  // 12) / 2 = 218.
  EXPECT_EQ(list({at_ok}), in_button(joined({raised(face), caption({text("ok", black, 20, 218, ok)})})))
      << "normal";

  // One tab press brings the focus to ok, whose face then has the dots drawn over it.
  world.tap(scene::Key::tab);
  EXPECT_EQ(list({at_ok}),
            in_button(joined({raised(face), focus_dots, caption({text("ok", black, 20, 218, ok)})})))
      << "focused";

  // The press lands in twips at the middle of the 180 × 120 button.
  world.runtime.pointer_pressed_at(button.left() + 90, button.top() + 60);
  EXPECT_EQ(list({at_ok}), in_button(joined({sunken, focus_dots, caption({text("ok", black, 21, 219, ok)})})))
      << "pressed: the caption moves down and right by a line";
  // The release comes away from the button, before the next state is set.
  world.runtime.pointer_released_at(0, 0);

  // The white copy is one pixel down and right and comes first, so the grey caption lies over it.
  button.set_enabled(false);
  EXPECT_EQ(list({at_ok}), in_button(joined({raised(face), caption({text("ok", white, 21, 219, ok),
                                                                    text("ok", shadow, 20, 218, ok)})})))
      << "disabled: a grey caption embossed in white, and no focus";

  // Enabled again, the button shows the focus dots once more.
  button.set_enabled(true);
  EXPECT_EQ(list({at_ok}),
            in_button(joined({raised(face), focus_dots, caption({text("ok", black, 20, 218, ok)})})))
      << "enabled again, it takes the focus back";

  // The painted button: 7500 / 15 = 500 and 4500 / 15 = 300, the same 12 × 8 box 480 right and 80
  // down from the ok button's.
  const Rect at_painted{500, 300, 12, 8};
  // Shifts fills, clips and text by the offset and leaves any other operation as it is; the field
  // fill is a Fill, so it moves as well.
  const auto moved = [](PaintList ops, int dx, int dy) {
    for (paint::Operation& operation : ops)
      std::visit(scene::Overloaded{[&](paint::Fill& fill) { fill.rect.x += dx, fill.rect.y += dy; },
                                   [&](paint::Clip& clip) { clip.rect.x += dx, clip.rect.y += dy; },
                                   [&](paint::Text& text) { text.x += dx, text.y += dy; }, [](auto&) {}},
                 operation);
    return ops;
  };
  // The same face and caption as the first button's, where this one lies.
  EXPECT_EQ(
      list({at_painted}),
      moved(in_button(joined({raised(orange), caption({text("painted", black, 20, 218, ok)})})), 480, 80))
      << "a graphical button's face takes its own colour";
}

// The bold label lies at 6000 × 3000 twips, so its box is {400, 200, 40, 20} at 1× and scales with
// the frame.
TEST_F(PaintListTest, ABoldCaptionIsOverstruckByALineWidthAtEachScale) {
  struct Case {
    double scale;
    Rect box;
    TextBlock block;
    int overstrike_px;
  };
  // Six pixels a glyph at 1×, nine at 1.5×, twelve at 2×, each widened by
  // the overstrike; lines as high as the 9-point em.
  const Case cases[] = {
      {1.0, {400, 200, 40, 20}, {.lines = {{"AB", 0, 0}}, .width_px = 40, .height_px = 12}, 1},
      {1.5, {600, 300, 60, 30}, {.lines = {{"AB", 0, 0}}, .width_px = 60, .height_px = 18}, 2},
      {2.0, {800, 400, 80, 40}, {.lines = {{"AB", 0, 0}}, .width_px = 80, .height_px = 24}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    // Only the field lies under the bold label, so each scale gives the same six operations, with
    // the overstrike and the line height taken from that scale.
    EXPECT_EQ(list({c.box}, c.scale),
              (PaintList{
                  paint::Clip{c.box},
                  paint::Fill{c.box, blue},
                  paint::Clip{c.box},
                  text("bold", red, c.box.x, c.box.y, c.block, bold_nine_point, c.overstrike_px, c.scale),
                  paint::Clip{c.box},
                  paint::Unclip{},
              }));
  }
}

} // namespace
