// SPDX-License-Identifier: MIT
// How many device pixels the game draws for each designed pixel: on an X11
// desktop, chosen from what the desktop says the way its toolkits read it,
// then lowered until the window with its frame fits the screen; in a browser,
// the canvas fitted to the page's viewport at its density. Both hosts lower
// the scale in the same steps. Pure: the caller gathers the desktop's words
// and the page's sizes, so that every case can be tried here.
#pragma once

#include "scene/geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The window manager's frame around the client area, in pixels, none of
// them negative.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// Each part is empty where the desktop says nothing.
struct DesktopScaleSources {
  std::optional<std::string> gdk_scale = std::nullopt;               // the GDK_SCALE variable
  std::optional<std::vector<std::uint8_t>> xsettings = std::nullopt; // the manager's _XSETTINGS_SETTINGS
  std::optional<std::string> resources = std::nullopt;               // the root's RESOURCE_MANAGER
  std::optional<scene::PixelSize> usable = std::nullopt;             // the work area, else the monitor
  std::optional<FrameExtents> frame = std::nullopt; // _NET_FRAME_EXTENTS, where the manager answered
};

// A multiple of 0.25 between 0.5 and 3. The first of these that the desktop
// says well is taken: a whole GDK_SCALE of 1 or more; the XSETTINGS integer
// Gdk/WindowScalingFactor of 1 or more; Xft.dpi / 96; else 1. A value that is
// malformed counts as unsaid. It is rounded to the nearest quarter, ties
// down, and kept between 1 and 3. Then it is lowered a quarter at a time
// until the client area of `designed` × s with the frame fits the usable
// area, or s is 0.5. Without frame extents the frame is taken as 40 px × s
// on the width and on the height.
double choose_scale(const DesktopScaleSources& desktop, scene::PixelSize designed);

// The scale lowered a quarter at a time until the window fits at it, or
// until it is a half: below that the game would be too small to play.
double lowered_until_fits(double scale, const std::function<bool(double)>& fits);

// The browser's canvas: its size on the page in CSS pixels, and its backing
// store in device pixels.
struct CanvasFit {
  double css_width = 0;
  double css_height = 0;
  scene::PixelSize backing;
  double scale = 0; // backing pixels per designed pixel
};

// The designed size on the page is never enlarged: it is lowered from 1 as
// the desktop lowers its scale until it fits the viewport, both in CSS
// pixels, and below a half shrunk to whatever fits, so that a phone still
// shows it whole. The backing store is that size times devicePixelRatio, its
// width rounded to whole pixels and its height in the design's proportion to
// it, so that the scale is the same on both axes.
CanvasFit fit_canvas(scene::PixelSize designed, double viewport_width, double viewport_height,
                     double device_pixel_ratio);

} // namespace platform
