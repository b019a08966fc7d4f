// SPDX-License-Identifier: MIT
// A button face alone, its fills laid into a grid of colours the way each
// line width draws them. A column through a dot of the top edge of the focus
// rectangle reads, from the top: highlight, light, face, a focus dot, face;
// and from the bottom: dark shadow, shadow, face, a focus dot. Pressed, the
// face is framed in black, then shadow.
#include "platform/drawing/button_face.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace {

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

constexpr int width = 80, height = 50;

class Grid {
public:
  explicit Grid(const platform::PaintList& list) : pixels_(width * height, Rgb{-1, -1, -1}) {
    for (const platform::paint::Operation& operation : list) {
      const auto* fill = std::get_if<platform::paint::Fill>(&operation);
      EXPECT_NE(fill, nullptr) << "a face is fills alone";
      if (!fill) continue;
      for (int y = fill->rect.y; y < fill->rect.y + fill->rect.h; ++y)
        for (int x = fill->rect.x; x < fill->rect.x + fill->rect.w; ++x)
          pixels_[y * width + x] = {fill->colour.red, fill->colour.green, fill->colour.blue};
    }
  }
  Rgb operator()(int x, int y) const { return pixels_[y * width + x]; }

private:
  std::vector<Rgb> pixels_;
};

TEST(ButtonFace, BevelsAndFocusDotsAreOneLineWidthWide) {
  constexpr scene::Color face{212, 208, 200};
  constexpr Rgb face_rgb{212, 208, 200}, white{255, 255, 255}, light{227, 227, 227}, shadow{128, 128, 128},
      dark_shadow{64, 64, 64}, black{0, 0, 0};
  for (const int line : {1, 2, 3}) {
    SCOPED_TRACE("line width " + std::to_string(line));
    for (const bool pressed : {false, true}) {
      platform::PaintList list;
      platform::add_button_face(list, {0, 0, width, height}, face, {.pressed = pressed, .focused = !pressed},
                                line);
      const Grid pixel(list);
      // The colour of each band of `line` pixels, from the edge inwards.
      const auto from_top = [&](int x, int band) { return pixel(x, band * line + line / 2); };
      const auto from_bottom = [&](int x, int band) { return pixel(x, height - 1 - band * line - line / 2); };
      // Each band is whole: its first and last pixel alike.
      const auto whole_bands = [&](int x, int bands) {
        for (int band = 0; band < bands; ++band)
          EXPECT_EQ(pixel(x, band * line), pixel(x, band * line + line - 1)) << "band " << band;
      };
      const int dot = 13 * line; // a dot of the focus rectangle's top edge
      if (!pressed) {
        EXPECT_EQ(from_top(dot, 0), white);
        EXPECT_EQ(from_top(dot, 1), light);
        EXPECT_EQ(from_top(dot, 2), face_rgb);
        EXPECT_EQ(from_top(dot, 3), black);
        EXPECT_EQ(from_top(dot, 4), face_rgb);
        EXPECT_EQ(pixel(dot + line, 3 * line), face_rgb) << "the gap beside the dot";
        EXPECT_EQ(pixel(dot + 2 * line, 3 * line), black) << "the next dot";
        whole_bands(dot, 5);
        EXPECT_EQ(from_bottom(dot, 0), dark_shadow);
        EXPECT_EQ(from_bottom(dot, 1), shadow);
        EXPECT_EQ(from_bottom(dot, 2), face_rgb);
        EXPECT_EQ(from_bottom(dot, 3), black);
      } else {
        EXPECT_EQ(from_top(dot, 0), black);
        EXPECT_EQ(from_top(dot, 1), shadow);
        EXPECT_EQ(from_top(dot, 2), face_rgb);
        whole_bands(dot, 3);
        EXPECT_EQ(from_bottom(dot, 0), black);
        EXPECT_EQ(from_bottom(dot, 1), shadow);
        EXPECT_EQ(pixel(0, 0), black) << "pressed: no highlight at the corner";
      }
    }
  }
}

} // namespace
