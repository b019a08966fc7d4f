// SPDX-License-Identifier: MIT
#include "platform/drawing/rect_merge.h"

#include <cstddef>
#include <optional>

namespace platform {

std::vector<Rect> merged(const std::vector<Rect>& rects, const Rect& bounds) {
  // More than this many rectangles after merging are replaced by their single bounding box.
  constexpr std::size_t most = 32;
  std::vector<Rect> inside;
  for (const Rect& rect : rects)
    if (const std::optional<Rect> clipped = overlap(rect, bounds)) inside.push_back(*clipped);
  // Each pass joins at most one pair and then starts over, because growing inside[i] and erasing
  // inside[j] can make pairs that were checked earlier worth joining. The loop ends after a full
  // pass that joins nothing.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < inside.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < inside.size() && !joined; ++j) {
        const Rect both = bounding(inside[i], inside[j]);
        // Two 10x10 rectangles at x 0 and x 5 have a 15x10 union (150, which is not more than
        // 200), so they join. At (0,0) and (20,20) the union is 30x30 (900), so they stay apart.
        if (both.area() > inside[i].area() + inside[j].area()) continue;
        inside[i] = both;
        inside.erase(inside.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
  }
  if (inside.size() > most) {
    Rect all = inside.front();
    for (const Rect& rect : inside)
      all = bounding(all, rect);
    inside = {all};
  }
  return inside;
}

} // namespace platform
