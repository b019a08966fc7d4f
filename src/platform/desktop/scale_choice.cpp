// SPDX-License-Identifier: MIT
#include "platform/desktop/scale_choice.h"

#include "platform/desktop/xft_dpi.h"
#include "platform/desktop/xsettings.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The desktop's setting is kept between 1 and 3, in quarters; only the fit check may lower it
// further, down to 0.5.
constexpr double smallest = 0.5, largest = 3.0, step = 0.25;
constexpr double assumed_frame_px = 40; // at 1×, on each axis, when the window manager does not say
constexpr double dpi_at_1x = 96;

// GTK takes GDK_SCALE only as a whole number. Any length of digits is a
// number, however large: it ends up at the upper clamp.
std::optional<double> whole_number(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  double value = 0;
  // Capping each step at 1e6 keeps a long run of digits from overflowing; "0" or "000" then fails
  // the check below 1.
  for (const char c : text)
    value = std::min(value * 10 + (c - '0'), 1e6);
  if (value < 1) return std::nullopt;
  return value;
}

double desktop_setting(const DesktopScaleSources& desktop) {
  // A source that is present but malformed falls through to the next one rather than ending the
  // search.
  if (desktop.gdk_scale)
    if (const auto scale = whole_number(*desktop.gdk_scale)) return *scale;
  if (desktop.xsettings)
    if (const auto scale = xsettings_integer(*desktop.xsettings, "Gdk/WindowScalingFactor");
        scale && *scale >= 1)
      return *scale;
  if (desktop.resources)
    if (const auto dpi = xft_dpi(*desktop.resources)) return *dpi / dpi_at_1x;
  return 1;
}

// To the nearest quarter, a value halfway between two going to the lower.
double to_quarter_ties_down(double scale) {
  // 1.375 gives ceil(5.5 − 0.5) = 5, so 1.25; 1.4 gives ceil(5.1) = 6, so 1.5.
  return std::ceil(scale / step - 0.5) * step;
}

int round_px(double px) {
  return static_cast<int>(std::floor(px + 0.5));
}

bool fits(double scale, scene::PixelSize designed, const DesktopScaleSources& desktop) {
  const scene::PixelSize usable = *desktop.usable;
  // Without extents the frame grows with the scale: round_px(40 × 1.5) is 60 px on each axis.
  int frame_width = round_px(assumed_frame_px * scale), frame_height = frame_width;
  if (desktop.frame) {
    frame_width = desktop.frame->left + desktop.frame->right;
    frame_height = desktop.frame->top + desktop.frame->bottom;
  }
  return round_px(designed.width * scale) + frame_width <= usable.width &&
         round_px(designed.height * scale) + frame_height <= usable.height;
}

} // namespace

double choose_scale(const DesktopScaleSources& desktop, scene::PixelSize designed) {
  const double scale = std::clamp(to_quarter_ties_down(desktop_setting(desktop)), 1.0, largest);
  if (!desktop.usable) return scale;
  return lowered_until_fits(scale, [&](double candidate) { return fits(candidate, designed, desktop); });
}

double lowered_until_fits(double scale, const std::function<bool(double)>& fits) {
  // A scale already at or below 0.5 comes back unchanged, whether it fits or not.
  while (scale > smallest && !fits(scale))
    scale -= step;
  return scale;
}

CanvasFit fit_canvas(scene::PixelSize designed, double viewport_width, double viewport_height,
                     double device_pixel_ratio) {
  const double room = std::min(viewport_width / designed.width, viewport_height / designed.height);
  // A room of 0.8 steps down to 0.75; a room of 0.3 stops the steps at 0.5, and the min below then
  // takes 0.3.
  const double stepped = lowered_until_fits(1, [room](double css_scale) { return css_scale <= room; });
  const double css_scale = std::min(stepped, room);
  const int backing_width = static_cast<int>(std::round(designed.width * css_scale * device_pixel_ratio));
  // The scale comes from the rounded backing width, and the height is rounded from it, so both
  // axes share one scale.
  const double scale = static_cast<double>(backing_width) / designed.width;
  return {.css_width = designed.width * css_scale,
          .css_height = designed.height * css_scale,
          .backing = {backing_width, static_cast<int>(std::round(designed.height * scale))},
          .scale = scale};
}

} // namespace platform
