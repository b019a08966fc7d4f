// SPDX-License-Identifier: MIT
#include "platform/drawing/frame_elements.h"

#include "platform/drawing/pixel_grid.h"

#include <algorithm>

namespace platform {
namespace {

ElementLook look_of(const scene::Control& control, const scene::Form& window, const Rect& box,
                    CaptionInk& ink) {
  // A default look is invisible, enabled, unfocused and unpressed; labels and images keep enabled
  // true, so only a button's look can differ there.
  ElementLook look;
  look.visible = control.visible();
  look.rect = box;
  if (const auto* label = scene::as<scene::Label>(control)) {
    look.caption = label->caption();
    // Only a visible label without a background asks the host for its ink; an invisible one keeps
    // its box, which the damage tracker skips because it is not visible.
    if (look.visible && label->look().back_style == scene::BackStyle::transparent)
      look.rect = ink.ink_in(*label, box);
  } else if (const auto* image = scene::as<scene::Image>(control)) {
    look.picture = image->picture();
  } else if (const auto* button = scene::as<scene::CommandButton>(control)) {
    look.caption = button->caption();
    look.enabled = button->enabled();
    // Focus and press are found by comparing the window's button pointers with this control, so at
    // most one element is focused and at most one pressed.
    look.focused = window.focused_button() == button;
    look.pressed = window.pressed_button() == button;
  }
  return look;
}

bool drawn_kind(const scene::Control& control) {
  // Other kinds are skipped, so an index into the returned elements need not equal the control's
  // index in the stacking order.
  return control.kind() == scene::Kind::label || control.kind() == scene::Kind::image ||
         control.kind() == scene::Kind::command_button;
}

} // namespace

FrameElements frame_elements(const scene::Form& window, double scale, CaptionInk& ink, std::size_t from) {
  const auto& order = window.stacking_order();
  FrameElements elements;
  // The min keeps the unsigned subtraction from wrapping: with 5 controls and from 7 it reserves 0
  // and the loop never runs.
  elements.reserve(order.size() - std::min(from, order.size()));
  for (std::size_t i = from; i < order.size(); ++i) {
    const auto& control = order[i];
    if (!drawn_kind(*control)) continue;
    const Rect box = pixel_box(*control, scale);
    // The control pointer is borrowed from the window's stacking order, so the elements must not
    // outlive the window's controls.
    elements.push_back({.control = control.get(),
                        .key = {control->name(), control->index()},
                        .box = box,
                        .look = look_of(*control, window, box, ink),
                        .opaque = control->kind() == scene::Kind::label && control->visible() &&
                                  control->look().back_style == scene::BackStyle::opaque});
  }
  return elements;
}

} // namespace platform
