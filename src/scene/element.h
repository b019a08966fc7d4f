// SPDX-License-Identifier: MIT
// The elements placed on the window: labels, images, command buttons and
// text boxes. Every property write follows one order: guard against a write
// that changes nothing, store, ask for a redraw if it shows, then raise the
// event that the write implies.
#pragma once

#include "scene/window_design.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace scene {

class Form;

class Control {
public:
  Control(Form& form, const ElementRow& row);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  std::string_view name() const { return name_; }
  int index() const { return index_; }
  Kind kind() const { return kind_; }
  int tab_index() const { return tab_index_; }
  const Look& look() const { return look_; }

  Twips left() const { return left_; }
  Twips top() const { return top_; }
  Twips width() const { return width_; }
  Twips height() const { return height_; }
  bool visible() const { return visible_; }

  void set_left(Twips left);
  void set_top(Twips top);
  void set_width(Twips width);
  void set_visible(bool visible);

  bool contains(Twips x, Twips y) const;

protected:
  void set_size(Twips width, Twips height);
  // A change that shows on screen only while the element is visible.
  void changed_appearance();
  virtual void visibility_changed() {}

  Form& form_;
  bool raising_ = false; // an event of this element is being handled

private:
  std::string_view name_;
  int index_;
  Kind kind_;
  int tab_index_;
  Look look_;
  Twips left_, top_, width_, height_;
  bool visible_;
};

class Label final : public Control {
public:
  static constexpr Kind own_kind = Kind::label;
  Label(Form& form, const ElementRow& row);

  const std::string& caption() const { return caption_; }
  // A different text raises Change inside this call, after an automatic-size
  // label has taken the size of the new text.
  void set_caption(std::string_view caption);

  void on_change(std::function<void()> handler) { change_ = std::move(handler); }

private:
  std::string caption_;
  std::function<void()> change_;
};

class Image final : public Control {
public:
  static constexpr Kind own_kind = Kind::image;
  Image(Form& form, const ElementRow& row);

  Picture picture() const { return picture_; }
  // The picture is stretched to the image's own size, which does not change.
  void set_picture(Picture picture);

private:
  Picture picture_;
};

class CommandButton final : public Control {
public:
  static constexpr Kind own_kind = Kind::command_button;
  CommandButton(Form& form, const ElementRow& row);

  const std::string& caption() const { return caption_; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool can_take_input() const { return visible() && enabled(); }

  // Takes the keyboard focus, if the button is visible and enabled.
  void SetFocus();

  void on_click(std::function<void()> handler) { click_ = std::move(handler); }
  // Raises Click, as a mouse click or the space key does; nothing when the
  // button cannot take input.
  void click();

private:
  void visibility_changed() override;

  std::string caption_;
  bool enabled_ = true;
  std::function<void()> click_;
};

// A storage cell: always hidden, never drawn, never focused.
class TextBox final : public Control {
public:
  static constexpr Kind own_kind = Kind::text_box;
  TextBox(Form& form, const ElementRow& row);

  const std::string& text() const { return text_; }
  void set_text(std::string_view text) { text_ = text; }

private:
  std::string text_;
};

// The kinds of element are told apart by kind() alone, here. `as` gives an
// element as its own class, or null when it is of another kind; `visit`
// calls the overload of the visitor that takes the element's own class.
template <class T> const T* as(const Control& control) {
  if constexpr (std::is_same_v<T, Control>)
    return &control;
  else
    return control.kind() == T::own_kind ? static_cast<const T*>(&control) : nullptr;
}

template <class T> T* as(Control& control) {
  return const_cast<T*>(as<T>(std::as_const(control)));
}

template <class Visitor> decltype(auto) visit(const Control& control, Visitor&& visitor) {
  switch (control.kind()) {
  case Kind::label:
    return visitor(static_cast<const Label&>(control));
  case Kind::image:
    return visitor(static_cast<const Image&>(control));
  case Kind::command_button:
    return visitor(static_cast<const CommandButton&>(control));
  case Kind::text_box:
    return visitor(static_cast<const TextBox&>(control));
  }
  throw std::logic_error("unknown element kind");
}

// A visitor made of lambdas, one for each kind it cares about; one taking a
// Control catches the rest.
template <class... Lambdas> struct Overloaded : Lambdas... { using Lambdas::operator()...; };

} // namespace scene
