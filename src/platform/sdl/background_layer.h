// SPDX-License-Identifier: MIT
// The background: the back-most image, the Earth, blended over the window's
// colour once, with the labels behind it that overlap it, into a texture of
// the place they cover, and copied from there until one of them changes. It
// stands in for the image's stretched copy. A label behind the image that
// lies apart from the place is drawn with the frame, as a label in front of
// the image is: the countdown below the Earth changes every second, and the
// background stays as it is.
#pragma once

#include "platform/layout/frame_elements.h"
#include "platform/layout/rect.h"
#include "platform/sdl/draw_target.h"
#include "platform/sdl/element_painter.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_ptr.h"
#include "scene/color.h"

#include <SDL.h>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class BackgroundLayer {
public:
  // What a background holds for a frame.
  struct Plan {
    Rect place{};
    // Where the image lies among the frame's elements, and which of the
    // elements from it to the back the background holds.
    std::size_t first = 0;
    std::vector<bool> held;
    // What it holds, placed relative to the place: a background that only
    // moved is copied to its new place as it is.
    std::vector<ElementLook> drawn;
  };

  explicit BackgroundLayer(SDL_Renderer* renderer);

  // What the background would hold for a frame; none when there is none to
  // keep.
  static std::optional<Plan> plan(const FrameElements& elements);
  // Whether the background as it is serves for such a plan, moved to its place.
  bool serves(const Plan& plan) const;

  // Brings the background up to date for a frame, drawing what it holds
  // into it afresh where it does not serve; false when the frame has none.
  bool update(const FrameElements& elements, scene::Color field, ElementPainter& painter,
              PictureCache& pictures);
  bool holds(std::size_t element) const { return texture_ && element >= first_ && held_[element - first_]; }
  // Where the image that it is built on lies among the frame's elements;
  // none when there is no background.
  std::optional<std::size_t> image() const { return texture_ ? std::optional(first_) : std::nullopt; }

  // Fills an area of the target (in its own pixels) with the draw colour,
  // but where the background lies, and copies the background there.
  void paint(const DrawTarget& target, const Rect& area) const;

  // Notes the back-most image's size at the end of a frame.
  void finish_frame(const FrameElements& elements);

private:
  void let_go();

  SDL_Renderer* renderer_;
  TexturePtr texture_ = nullptr;
  Rect place_{};
  std::size_t first_ = 0;
  std::vector<bool> held_;
  std::vector<ElementLook> drawn_;
  // The back-most image's size at the last frame; none before the first.
  std::optional<std::pair<int, int>> image_size_at_last_frame_;
};

} // namespace platform
