// SPDX-License-Identifier: MIT
// The scale chosen from what an X11 desktop says: which source wins, how the
// value is rounded and kept in range, how it is lowered until the window
// fits the screen, and how anything absent or malformed leaves the choice to
// the next source; and the browser's canvas fitted to its page.
#include "platform/desktop/scale_choice.h"
#include "xsettings_bytes.h"

#include <gtest/gtest.h>

namespace {

using platform::DesktopScaleSources;

constexpr scene::PixelSize designed{714, 694};
constexpr scene::PixelSize roomy{10000, 10000};

std::string dpi(const std::string& value) {
  return "Xft.antialias:\t1\nXft.dpi:\t" + value + "\n";
}

std::vector<std::uint8_t> scaling_factor(std::int32_t value) {
  return test::XSettingsBytes()
      .string("Net/ThemeName", "Adwaita")
      .integer("Gdk/WindowScalingFactor", value)
      .bytes();
}

TEST(ScaleChoice, TakesTheFirstSourceThatSaysAScaleRoundedAndClamped) {
  const auto as_string = test::XSettingsBytes().string("Gdk/WindowScalingFactor", "2").bytes();
  auto cut_short = scaling_factor(2);
  cut_short.pop_back();
  const struct {
    const char* what;
    DesktopScaleSources desktop;
    double scale;
  } cases[] = {
      // Which source wins.
      {"nothing said", {}, 1},
      {"GDK_SCALE on a 96-dpi desktop", {.gdk_scale = "2", .resources = dpi("96")}, 2},
      {"GDK_SCALE before XSETTINGS and Xft.dpi",
       {.gdk_scale = "2", .xsettings = scaling_factor(3), .resources = dpi("288")},
       2},
      {"XSETTINGS before Xft.dpi", {.xsettings = scaling_factor(2), .resources = dpi("288")}, 2},
      {"Xft.dpi alone", {.resources = dpi("192")}, 2},
      {"Xft.dpi when the settings manager says nothing of the scale",
       {.xsettings = test::XSettingsBytes().integer("Xft/DPI", 98304).bytes(), .resources = dpi("144")},
       1.5},
      // Rounding to the nearest quarter, ties down.
      {"108 dpi, 1.125, halfway", {.resources = dpi("108")}, 1},
      {"132 dpi, 1.375, halfway", {.resources = dpi("132")}, 1.25},
      {"156 dpi, 1.625, halfway", {.resources = dpi("156")}, 1.5},
      {"109 dpi, just above halfway", {.resources = dpi("109")}, 1.25},
      {"107 dpi, just below halfway", {.resources = dpi("107")}, 1},
      {"144.5 dpi", {.resources = dpi("144.5")}, 1.5},
      {"120 dpi", {.resources = dpi("120")}, 1.25},
      // Kept between 1 and 3.
      {"48 dpi", {.resources = dpi("48")}, 1},
      {"600 dpi", {.resources = dpi("600")}, 3},
      {"GDK_SCALE 4", {.gdk_scale = "4"}, 3},
      {"GDK_SCALE of many digits", {.gdk_scale = "99999999999999999999999"}, 3},
      {"XSETTINGS 5", {.xsettings = scaling_factor(5)}, 3},
      // Absent or malformed values leave the choice to the next source.
      {"an empty GDK_SCALE", {.gdk_scale = "", .xsettings = scaling_factor(2)}, 2},
      {"GDK_SCALE 0", {.gdk_scale = "0", .xsettings = scaling_factor(2)}, 2},
      {"a negative GDK_SCALE", {.gdk_scale = "-2", .xsettings = scaling_factor(2)}, 2},
      {"a fractional GDK_SCALE", {.gdk_scale = "1.5", .xsettings = scaling_factor(2)}, 2},
      {"GDK_SCALE with junk after it", {.gdk_scale = "3x", .xsettings = scaling_factor(2)}, 2},
      {"GDK_SCALE with a blank before it", {.gdk_scale = " 3", .resources = dpi("144")}, 1.5},
      {"a junk GDK_SCALE and nothing else", {.gdk_scale = "large"}, 1},
      {"a scaling factor of 0", {.xsettings = scaling_factor(0), .resources = dpi("144")}, 1.5},
      {"a negative scaling factor", {.xsettings = scaling_factor(-2), .resources = dpi("144")}, 1.5},
      {"the scaling factor as a string", {.xsettings = as_string, .resources = dpi("144")}, 1.5},
      {"a settings property cut short", {.xsettings = cut_short, .resources = dpi("144")}, 1.5},
      {"an empty settings property",
       {.xsettings = std::vector<std::uint8_t>{}, .resources = dpi("144")},
       1.5},
      {"a junk Xft.dpi", {.resources = dpi("large")}, 1},
      {"a zero Xft.dpi", {.resources = dpi("0")}, 1},
      {"an empty resource text", {.resources = ""}, 1},
  };
  for (const auto& c : cases) {
    DesktopScaleSources desktop = c.desktop;
    desktop.usable = roomy;
    EXPECT_EQ(platform::choose_scale(desktop, designed), c.scale) << c.what;
  }
}

TEST(ScaleChoice, LowersTheScaleUntilTheWindowAndItsFrameFit) {
  const platform::FrameExtents no_frame{}, wide_frame{.left = 10, .right = 10, .top = 30, .bottom = 10};
  const struct {
    const char* what;
    DesktopScaleSources desktop;
    double scale;
  } cases[] = {
      {"3840 × 2160 at 192 dpi", {.resources = dpi("192"), .usable = scene::PixelSize{3840, 2160}}, 2},
      // 1.25 would make the client area 868 px high, beyond 800.
      {"1280 × 800 at 192 dpi", {.resources = dpi("192"), .usable = scene::PixelSize{1280, 800}}, 1},
      // 521 + 30 ≤ 600 at 0.75, while 694 + 40 > 600 at 1.
      {"800 × 600 at 96 dpi", {.resources = dpi("96"), .usable = scene::PixelSize{800, 600}}, 0.75},
      {"GDK_SCALE lowered like any source", {.gdk_scale = "3", .usable = scene::PixelSize{1280, 800}}, 1},
      {"limited by the width alone", {.gdk_scale = "3", .usable = scene::PixelSize{1000, 5000}}, 1.25},
      {"a screen too small even at 0.5",
       {.resources = dpi("192"), .usable = scene::PixelSize{320, 240}},
       0.5},
      {"no screen at all", {.resources = dpi("192"), .usable = scene::PixelSize{0, 0}}, 0.5},
      {"no usable area known", {.resources = dpi("192")}, 2},
      // 1388 + 0 fits 1388 exactly, where the assumed 80 px would not.
      {"a frameless window that fits exactly",
       {.resources = dpi("192"), .usable = scene::PixelSize{1428, 1388}, .frame = no_frame},
       2},
      {"the same area with the assumed frame",
       {.resources = dpi("192"), .usable = scene::PixelSize{1428, 1388}},
       1.75},
      {"the frame's two sides add up on the width",
       {.resources = dpi("192"), .usable = scene::PixelSize{1447, 2000}, .frame = wide_frame},
       1.75},
      {"the frame that just fits on the width",
       {.resources = dpi("192"), .usable = scene::PixelSize{1448, 2000}, .frame = wide_frame},
       2},
      {"the frame's top and bottom add up on the height",
       {.resources = dpi("192"), .usable = scene::PixelSize{2000, 1427}, .frame = wide_frame},
       1.75},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::choose_scale(c.desktop, designed), c.scale) << c.what;
}

// The browser's canvas in its page: the same quarter steps down to a half,
// never above the designed size, any smaller size below a half, and a backing
// store of whole device pixels with the same scale on both axes.
TEST(CanvasFit, ShrinksInQuarterStepsAndBacksTheCanvasAtTheScreensDensity) {
  const struct {
    const char* what;
    double viewport_width, viewport_height, device_pixel_ratio;
    double css_width, css_height;
    scene::PixelSize backing;
    double scale;
  } cases[] = {
      {"room to spare", 900, 900, 1, 714, 694, {714, 694}, 1},
      {"room to spare at 2 dppx", 900, 900, 2, 714, 694, {1428, 1388}, 2},
      // 892.5 device pixels wide, rounded up; the height follows the width.
      {"a laptop at 125 %", 1280, 720, 1.25, 714, 694, {893, 868}, 893.0 / 714},
      {"a little too narrow", 700, 900, 1, 535.5, 520.5, {536, 521}, 536.0 / 714},
      {"a little too low at 1.5 dppx", 1000, 650, 1.5, 535.5, 520.5, {803, 781}, 803.0 / 714},
      {"exactly half", 357, 347, 1, 357, 347, {357, 347}, 0.5},
      {"a landscape phone", 640, 360, 1, 357, 347, {357, 347}, 0.5},
      {"an upright phone at 3 dppx", 360, 640, 3, 357, 347, {1071, 1041}, 1.5},
      {"too narrow even for a half", 300, 600, 2, 300, 694 * (300.0 / 714), {600, 583}, 600.0 / 714},
      {"too low even for a half", 600, 200, 1, 714 * (200.0 / 694), 200, {206, 200}, 206.0 / 714},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const platform::CanvasFit fit =
        platform::fit_canvas(designed, c.viewport_width, c.viewport_height, c.device_pixel_ratio);
    EXPECT_DOUBLE_EQ(fit.css_width, c.css_width);
    EXPECT_DOUBLE_EQ(fit.css_height, c.css_height);
    EXPECT_EQ(fit.backing, c.backing);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
  }
}

} // namespace
