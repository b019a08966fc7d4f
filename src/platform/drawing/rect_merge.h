// SPDX-License-Identifier: MIT
// Merging the rectangles where a frame changed into the few that it redraws.
#pragma once

#include "platform/drawing/rect.h"

#include <vector>

namespace platform {

// The rectangles cut to the bounds, those outside them dropped, and two
// joined where drawing their union costs no more than drawing both, as for a
// label that moved a little. Rectangles that overlap only a little stay
// apart: drawing the overlap twice costs less than drawing the empty corners
// of their union. Very many become their bounding box.
std::vector<Rect> merged(const std::vector<Rect>& rects, const Rect& bounds);

} // namespace platform
