// SPDX-License-Identifier: MIT
#include "platform/drawing/button_face.h"

namespace platform {
namespace {

constexpr scene::Color highlight{255, 255, 255};
constexpr scene::Color light{227, 227, 227};
constexpr scene::Color shadow{128, 128, 128};
constexpr scene::Color dark_shadow{64, 64, 64};
constexpr scene::Color frame{0, 0, 0};

class Face {
public:
  explicit Face(PaintList& list) : list_(list) {}

  void fill(int x, int y, int width, int height, scene::Color colour) {
    if (width > 0 && height > 0) list_.push_back(paint::Fill{{x, y, width, height}, colour});
  }

  // One pixel-wide ring of the bevel, inset from the rectangle's edges: the
  // top and left lines stop short of the far corners, which the bottom and
  // right lines take.
  void bevel_ring(const Rect& rect, int inset, scene::Color top_left, scene::Color bottom_right) {
    const int left = rect.x + inset, top = rect.y + inset;
    const int right = rect.x + rect.w - 1 - inset, bottom = rect.y + rect.h - 1 - inset;
    if (right <= left || bottom <= top) return;
    fill(left, top, right - left, 1, top_left);
    fill(left, top, 1, bottom - top, top_left);
    fill(left, bottom, right - left + 1, 1, bottom_right);
    fill(right, top, 1, bottom - top + 1, bottom_right);
  }

  // A ring line_px wide, made of nested one-pixel rings, so that its corners
  // are mitred as a desktop's are.
  void thick_bevel_ring(const Rect& rect, int ring, int line_px, scene::Color top_left,
                        scene::Color bottom_right) {
    for (int i = 0; i < line_px; ++i)
      bevel_ring(rect, ring * line_px + i, top_left, bottom_right);
  }

  // A frame line_px wide just inside a rectangle.
  void thick_frame(const Rect& rect, int line_px, scene::Color colour) {
    for (int i = 0; i < line_px; ++i) {
      const int x = rect.x + i, y = rect.y + i, width = rect.w - 2 * i, height = rect.h - 2 * i;
      if (width <= 0 || height <= 0) return;
      fill(x, y, width, 1, colour);
      fill(x, y + height - 1, width, 1, colour);
      fill(x, y, 1, height, colour);
      fill(x + width - 1, y, 1, height, colour);
    }
  }

  // Every other dot, as a desktop's focus rectangle; a dot is line_px square.
  void dotted_rectangle(const Rect& rect, int line_px) {
    if (rect.w < 2 * line_px || rect.h < 2 * line_px) return;
    const int right = rect.x + rect.w - line_px, bottom = rect.y + rect.h - line_px;
    for (int x = rect.x; x <= right; x += 2 * line_px) {
      fill(x, rect.y, line_px, line_px, frame);
      fill(x, bottom, line_px, line_px, frame);
    }
    for (int y = rect.y + 2 * line_px; y < bottom; y += 2 * line_px) {
      fill(rect.x, y, line_px, line_px, frame);
      fill(right, y, line_px, line_px, frame);
    }
  }

private:
  PaintList& list_;
};

} // namespace

void add_button_face(PaintList& list, const Rect& rect, scene::Color face, ButtonState state, int line_px) {
  Face drawn(list);
  drawn.fill(rect.x, rect.y, rect.w, rect.h, face);
  if (state.pressed) {
    drawn.thick_frame(rect, line_px, frame);
    drawn.thick_frame({rect.x + line_px, rect.y + line_px, rect.w - 2 * line_px, rect.h - 2 * line_px},
                      line_px, shadow);
  } else {
    drawn.thick_bevel_ring(rect, 0, line_px, highlight, dark_shadow);
    drawn.thick_bevel_ring(rect, 1, line_px, light, shadow);
  }
  if (state.focused)
    drawn.dotted_rectangle(
        {rect.x + 3 * line_px, rect.y + 3 * line_px, rect.w - 6 * line_px, rect.h - 6 * line_px}, line_px);
}

} // namespace platform
