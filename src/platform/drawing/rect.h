// SPDX-License-Identifier: MIT
// Rectangles of device pixels, as the drawing rules work with them: where an
// element lies, where it changed, which part of the window a frame redraws.
#pragma once

#include <algorithm>
#include <optional>

namespace platform {

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;

  constexpr bool empty() const { return w <= 0 || h <= 0; }
  constexpr int area() const { return w * h; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Where two rectangles overlap; none when they do not, or when either is empty.
constexpr std::optional<Rect> overlap(const Rect& a, const Rect& b) {
  if (a.empty() || b.empty()) return std::nullopt;
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const Rect both{left, top, std::min(a.x + a.w, b.x + b.w) - left, std::min(a.y + a.h, b.y + b.h) - top};
  if (both.empty()) return std::nullopt;
  return both;
}

constexpr bool overlaps(const Rect& a, const Rect& b) {
  return overlap(a, b).has_value();
}

// Whether every pixel of `inner` lies in `outer`; an empty rectangle has no
// pixels to hold.
constexpr bool holds(const Rect& outer, const Rect& inner) {
  const std::optional<Rect> both = overlap(outer, inner);
  return both && *both == inner;
}

// The smallest rectangle that holds two rectangles that are not empty.
constexpr Rect bounding(const Rect& a, const Rect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

} // namespace platform
