// SPDX-License-Identifier: MIT
#include "scene/element.h"

#include "scene/form.h"
#include "scene/raise.h"

namespace scene {

Control::Control(Form& form, const ElementRow& row)
    : form_(form), name_(row.name), index_(row.index), kind_(row.kind), tab_index_(row.tab_index),
      look_(row.look), left_(row.left), top_(row.top), width_(row.width), height_(row.height),
      visible_(row.visible) {}

void Control::set_left(Twips left) {
  // A write that changes nothing returns early, so it asks for no redraw.
  if (left == left_) return;
  left_ = left;
  changed_appearance();
}

void Control::set_top(Twips top) {
  if (top == top_) return;
  top_ = top;
  changed_appearance();
}

void Control::set_width(Twips width) {
  if (width == width_) return;
  width_ = width;
  changed_appearance();
}

void Control::set_size(Twips width, Twips height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  changed_appearance();
}

void Control::set_visible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Unlike changed_appearance, both showing and hiding ask for a redraw, since either one alters
  // the screen.
  form_.invalidate();
  visibility_changed();
}

bool Control::contains(Twips x, Twips y) const {
  // The rectangle is half-open: an element at left 100 with width 50 holds x from 100 up to 149,
  // so two neighbours sharing an edge never both contain a point.
  return x >= left_ && x < left_ + width_ && y >= top_ && y < top_ + height_;
}

void Control::changed_appearance() {
  if (visible_) form_.invalidate();
}

Label::Label(Form& form, const ElementRow& row) : Control(form, row), caption_(row.caption) {}

void Label::set_caption(std::string_view caption) {
  if (caption == caption_) return;
  caption_ = caption;
  // The extent is measured in pixels and stored in twips; set_size asks for nothing when the size
  // is unchanged, so the call after it still asks for the redraw of the new text.
  if (look().auto_size) {
    const PixelSize extent = form_.ports().text.measure_line(look().font, caption_);
    set_size(pixels_to_twips(extent.width), pixels_to_twips(extent.height));
  }
  changed_appearance();
  raise(change_, raising_);
}

Image::Image(Form& form, const ElementRow& row) : Control(form, row), picture_(row.picture) {}

void Image::set_picture(Picture picture) {
  if (picture == picture_) return;
  picture_ = picture;
  changed_appearance();
}

CommandButton::CommandButton(Form& form, const ElementRow& row) : Control(form, row), caption_(row.caption) {}

void CommandButton::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed_appearance();
  // The form is told so that it can drop or restore this button's focus and mouse capture.
  form_.button_enabled_changed(*this);
}

void CommandButton::visibility_changed() {
  form_.button_visibility_changed(*this);
}

void CommandButton::SetFocus() {
  if (can_take_input()) form_.give_focus(*this);
}

void CommandButton::click() {
  // A hidden or disabled button ignores clicks from both the mouse and the space key, since Form
  // routes both of them through here.
  if (can_take_input()) raise(click_, raising_);
}

TextBox::TextBox(Form& form, const ElementRow& row) : Control(form, row), text_(row.caption) {}

} // namespace scene
