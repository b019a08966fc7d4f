// SPDX-License-Identifier: MIT
// How many device pixels the game draws for each designed pixel on an X11
// desktop, chosen from what the desktop says the way its toolkits read it,
// then lowered until the window with its frame fits the screen. Pure: the
// caller gathers the desktop's words, so that every case can be tried here.
#pragma once

#include "scene/geometry.h"

#include <cstdint>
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

} // namespace platform
