// SPDX-License-Identifier: MIT
#include "scene/form.h"

#include "scene/raise.h"
#include "scene/random.h"
#include "scene/runtime.h"

#include <algorithm>

namespace scene {

namespace {

// Builds the element's own class from the row's kind; a kind outside the four throws logic_error.
std::unique_ptr<Control> make_control(Form& form, const ElementRow& row) {
  switch (row.kind) {
  case Kind::label:
    return std::make_unique<Label>(form, row);
  case Kind::image:
    return std::make_unique<Image>(form, row);
  case Kind::command_button:
    return std::make_unique<CommandButton>(form, row);
  case Kind::text_box:
    return std::make_unique<TextBox>(form, row);
  }
  throw std::logic_error("unknown element kind");
}

} // namespace

Form::Form(Runtime& runtime, const WindowDesign& design) : runtime_(runtime), design_(design) {
  controls_.reserve(design.elements.size());
  // The elements keep the design's order, front first, so button_at returns the frontmost button
  // under a point.
  for (const ElementRow& row : design.elements)
    controls_.push_back(make_control(*this, row));
  // Timers designed as enabled start their first period here, at load.
  timers_.reserve(design.timers.size());
  for (const TimerRow& row : design.timers)
    timers_.push_back(std::make_unique<Timer>(ports().clock, row));
}

Form::~Form() = default;

Ports& Form::ports() const {
  return runtime_.ports();
}

WindowHandle Form::hwnd() const {
  return ports().window_handle;
}

// A linear search in which both name and index must match; an element outside an array carries
// no_index, and null means no element matched.
Control* Form::find(std::string_view name, int index) const {
  for (const auto& control : controls_)
    if (control->name() == name && control->index() == index) return control.get();
  return nullptr;
}

Timer& Form::timer(std::string_view name) const {
  for (const auto& timer : timers_)
    if (timer->name() == name) return *timer;
  throw std::logic_error("the window has no timer " + std::string(name));
}

int Form::RandomBelow(int n) const {
  return scene::RandomBelow(ports().seeds, n);
}

void Form::load() {
  // The window counts as loaded before Load is raised, so a Show called from a Load handler asks
  // for no fresh window.
  loaded_ = true;
  raise(load_, loading_);
}

void Form::Show() {
  if (!loaded_) runtime_.show_fresh_window();
}

void Form::Unload() {
  if (!loaded_) return;
  // Unload is raised while the window still counts as loaded; only after that are the timers
  // stopped, the focused, remembered and captured buttons forgotten, and the window retired.
  raise(unload_, unloading_);
  loaded_ = false;
  for (const auto& timer : timers_)
    timer->set_enabled(false);
  focused_ = remembered_ = captured_ = nullptr;
  runtime_.retire(*this);
}

// Focus ---------------------------------------------------------------------

std::vector<CommandButton*> Form::focus_order() const {
  // Only visible, enabled buttons take part, ordered by tab_index from lowest to highest.
  std::vector<CommandButton*> buttons;
  for (const auto& control : controls_)
    if (auto* button = as<CommandButton>(*control); button && button->can_take_input())
      buttons.push_back(button);
  std::sort(buttons.begin(), buttons.end(),
            [](const CommandButton* a, const CommandButton* b) { return a->tab_index() < b->tab_index(); });
  return buttons;
}

void Form::set_focused(CommandButton* button) {
  // Any explicit choice of focus discards a button remembered from being disabled, even when the
  // focus does not move.
  remembered_ = nullptr;
  if (button == focused_) return;
  focused_ = button;
  invalidate();
}

void Form::give_focus(CommandButton& button) {
  set_focused(&button);
}

void Form::focus_first_button() {
  const auto buttons = focus_order();
  if (!buttons.empty()) set_focused(buttons.front());
}

void Form::move_focus(bool backwards) {
  const auto buttons = focus_order();
  if (buttons.empty()) return;
  const auto at = std::find(buttons.begin(), buttons.end(), focused_);
  // When no button in the order has the focus, Tab starts at the first button and Shift+Tab at the
  // last.
  if (at == buttons.end()) return set_focused(backwards ? buttons.back() : buttons.front());
  const auto position = static_cast<std::size_t>(at - buttons.begin());
  const std::size_t count = buttons.size();
  // Adding count - 1 steps back one place without going below zero: with three buttons, position 0
  // backwards gives (0 + 2) % 3 = 2, the last.
  set_focused(buttons[(position + (backwards ? count - 1 : 1)) % count]);
}

void Form::button_enabled_changed(CommandButton& button) {
  if (!button.enabled()) {
    if (focused_ == &button) {
      focused_ = nullptr;
      // A focused button that is disabled is remembered, so that enabling it again while it is
      // visible, with no other focus chosen in between, gives the focus back.
      remembered_ = &button;
      invalidate();
    }
    // A disabled button also loses the mouse, so a later release over it clicks nothing.
    if (captured_ == &button) captured_ = nullptr;
  } else if (remembered_ == &button && button.visible()) {
    set_focused(&button);
  }
}

void Form::button_visibility_changed(CommandButton& button) {
  if (button.visible()) return;
  if (focused_ == &button) focused_ = nullptr;
  if (remembered_ == &button) remembered_ = nullptr;
  if (captured_ == &button) captured_ = nullptr;
}

// Pointer and keys ------------------------------------------------------------

CommandButton* Form::button_at(Twips x, Twips y) const {
  for (const auto& control : controls_)
    if (auto* button = as<CommandButton>(*control);
        button && button->can_take_input() && button->contains(x, y))
      return button;
  return nullptr;
}

// Labels and images own their whole rectangle, transparent parts included.
bool Form::element_at(Twips x, Twips y) const {
  return std::any_of(controls_.begin(), controls_.end(), [&](const auto& control) {
    const Kind kind = control->kind();
    return (kind == Kind::label || kind == Kind::image) && control->visible() && control->contains(x, y);
  });
}

void Form::pointer_moved(const MouseMove& move) {
  if (captured_) {
    // A button held down keeps the mouse; it looks pressed while the pointer is on it.
    const bool on = captured_->contains(move.x, move.y);
    // Only crossing the button's edge repaints, since that is the moment its pressed look changes.
    if (on != pointer_on_captured_) invalidate();
    pointer_on_captured_ = on;
    return;
  }
  // Moves outside the client area, and moves over any usable button or any visible label or image,
  // raise no MouseMove for the form.
  const bool in_client_area = move.x >= 0 && move.y >= 0 && move.x < scale_width() && move.y < scale_height();
  if (!in_client_area) return;
  if (button_at(move.x, move.y) || element_at(move.x, move.y)) return;
  raise(mouse_move_, moving_, move);
}

void Form::pointer_pressed(Twips x, Twips y) {
  CommandButton* button = button_at(x, y);
  if (!button) return;
  captured_ = button;
  pointer_on_captured_ = true;
  give_focus(*button);
  invalidate();
}

void Form::pointer_released(Twips x, Twips y) {
  // The capture is cleared before the click is raised, and the click happens only when the release
  // lands on the same button while it can still take input.
  CommandButton* button = std::exchange(captured_, nullptr);
  if (!button) return;
  pointer_on_captured_ = false;
  invalidate();
  if (button_at(x, y) == button) button->click();
}

void Form::key_pressed(Key key, bool shift) {
  // Only Tab acts on a key press, with Shift turning it backwards; the space key acts on release
  // instead.
  if (key == Key::tab) move_focus(shift);
}

void Form::key_released(Key key) {
  if (key == Key::space && focused_) focused_->click();
}

} // namespace scene
