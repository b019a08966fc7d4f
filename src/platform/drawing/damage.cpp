// SPDX-License-Identifier: MIT
#include "platform/drawing/damage.h"

#include "platform/drawing/rect_merge.h"

namespace platform {

bool covers(const FrameElement& element, const Rect& place) {
  // An empty place is never covered: holds finds no overlap with it, so a region with no pixels
  // never starts from a cover.
  return element.opaque && holds(element.box, place);
}

std::optional<std::size_t> front_most_cover(const FrameElements& elements, const Rect& region) {
  // Index 0 is the front of the stacking order, so the first element that covers the region is the
  // front-most one.
  for (std::size_t i = 0; i < elements.size(); ++i)
    if (covers(elements[i], region)) return i;
  return std::nullopt;
}

void DamageTracker::remember(const FrameElements& frame) {
  // Rebuilding in the frame's own order lets drawn_look find each element at its own index on the
  // next frame without a search.
  drawn_.clear();
  for (const FrameElement& element : frame)
    drawn_.emplace_back(element.key, element.look);
  remembered_ = true;
}

ElementLook& DamageTracker::drawn_look(std::size_t place, const ElementKey& element) {
  // Fast path when the element keeps its index; otherwise a linear search by key, and a key never
  // seen gets a default look whose visible is false, so it brings no old place.
  if (place < drawn_.size() && drawn_[place].first == element) return drawn_[place].second;
  for (auto& [key, look] : drawn_)
    if (key == element) return look;
  return drawn_.emplace_back(element, ElementLook{}).second;
}

std::vector<Rect> DamageTracker::changes(const FrameElements& frame, const Rect& bounds) {
  std::vector<Rect> changed;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const FrameElement& element = frame[i];
    ElementLook& was = drawn_look(i, element.key);
    // An element whose look equals the remembered one adds no damage, even if something in front
    // of it changed.
    if (element.look == was) continue;
    // The names drift behind the instructions on the title screen, and show
    // no change there.
    const auto hidden = [&](const Rect& place) {
      if (element.control->kind() == scene::Kind::command_button) return false;
      // Only elements in front of this one (lower indices) can hide its places.
      for (std::size_t j = 0; j < i; ++j)
        if (covers(frame[j], place)) return true;
      return false;
    };
    // A label moved from {0,0,10,10} to {20,0,10,10} brings both rectangles, so its old pixels are
    // repainted and its new ones drawn.
    if (was.visible && !hidden(was.rect)) changed.push_back(was.rect);
    if (element.look.visible && !hidden(element.look.rect)) changed.push_back(element.look.rect);
    // Stored through the reference, so the next call compares against this frame.
    was = element.look;
  }
  // Changes alone do not set remembered_; only remember does.
  return merged(changed, bounds);
}

} // namespace platform
