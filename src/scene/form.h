// SPDX-License-Identifier: MIT
// A window, built from the designed state that its owner hands in: it owns
// every element from its load to its unload, routes the pointer and the keys
// to them, keeps the keyboard focus, raises its own Load, Unload and
// MouseMove, and wires its handlers from its owner's handler table.
#pragma once

#include "scene/control_array.h"
#include "scene/element.h"
#include "scene/handler_table.h"
#include "scene/ports.h"
#include "scene/timer.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace scene {

class Runtime;

// Mouse buttons and shift keys as MouseMove reports them.
namespace mouse_button {
inline constexpr int left = 1, right = 2, middle = 4;
}
namespace shift_key {
inline constexpr int shift = 1, ctrl = 2, alt = 4;
}

struct MouseMove {
  int button = 0;
  int shift = 0;
  Twips x = 0;
  Twips y = 0;
};

// The only keys that do anything.
enum class Key { tab, space };

class Form {
public:
  // The design must outlive the window: it is read again whenever the window
  // is asked for its size or caption.
  Form(Runtime& runtime, const WindowDesign& design);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  std::string_view caption() const { return design_.window.caption; }
  Color back_color() const { return design_.window.back_color; }
  Twips scale_width() const { return design_.window.scale_width; }
  Twips scale_height() const { return design_.window.scale_height; }
  WindowHandle hwnd() const;
  Ports& ports() const;

  // The elements, looked up by their designed name and index.
  template <class T> T& element(std::string_view name, int index = no_index) const;
  template <class T, std::size_t N> ControlArray<T, N> control_array(std::string_view name) const;
  Timer& timer(std::string_view name) const;

  // Front to back, as designed.
  const std::vector<std::unique_ptr<Control>>& stacking_order() const { return controls_; }
  const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

  bool loaded() const { return loaded_; }
  // Shows the window; an unloaded window is built afresh in its designed
  // state and its Load is raised inside this call.
  void Show();
  // Raises Unload, stops every timer and lets the window go. The objects stay
  // valid until the event that unloaded the window has returned.
  void Unload();

  // Connects each event of the table to its handler on `window`, which is
  // this window seen as its own class. A row that names no element or timer
  // of the design, or no handler, throws.
  template <class W> void wire(W& window, std::type_identity_t<std::span<const HandlerRow<W>>> table);

  void on_load(std::function<void()> handler) { load_ = std::move(handler); }
  void on_unload(std::function<void()> handler) { unload_ = std::move(handler); }
  void on_mouse_move(std::function<void(const MouseMove&)> handler) { mouse_move_ = std::move(handler); }

  int RandomBelow(int n) const;

  CommandButton* focused_button() const { return focused_; }
  // The button held down by the mouse while the pointer is over it.
  CommandButton* pressed_button() const { return pointer_on_captured_ ? captured_ : nullptr; }

  // Input, routed as a desktop routes it. Positions are twips in the client area.
  void pointer_moved(const MouseMove& move);
  void pointer_pressed(Twips x, Twips y);
  void pointer_released(Twips x, Twips y);
  void key_pressed(Key key, bool shift);
  void key_released(Key key);

  // Something visible changed since the host last drew.
  void invalidate() { redraw_requested_ = true; }
  bool take_redraw_request() { return std::exchange(redraw_requested_, false); }

  // Told by the buttons.
  void give_focus(CommandButton& button);
  void button_enabled_changed(CommandButton& button);
  void button_visibility_changed(CommandButton& button);

private:
  friend class Runtime;
  void load();
  void focus_first_button();
  Control* find(std::string_view name, int index) const;
  CommandButton* button_at(Twips x, Twips y) const;
  bool element_at(Twips x, Twips y) const;
  std::vector<CommandButton*> focus_order() const;
  void move_focus(bool backwards);
  void set_focused(CommandButton* button);

  Runtime& runtime_;
  const WindowDesign& design_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::unique_ptr<Timer>> timers_;
  bool loaded_ = false;
  bool redraw_requested_ = true;

  CommandButton* focused_ = nullptr;
  // A focused button that was disabled: it takes the focus back when it is
  // enabled again, unless it was hidden or the focus went elsewhere meanwhile.
  CommandButton* remembered_ = nullptr;
  CommandButton* captured_ = nullptr;
  bool pointer_on_captured_ = false;

  std::function<void()> load_;
  std::function<void()> unload_;
  std::function<void(const MouseMove&)> mouse_move_;
  bool loading_ = false, unloading_ = false, moving_ = false; // events being handled
};

template <class T> T& Form::element(std::string_view name, int index) const {
  if (Control* found = find(name, index); found && as<T>(*found)) return *as<T>(*found);
  throw std::logic_error("the window has no element " + std::string(name) + "(" + std::to_string(index) +
                         ")");
}

template <class W> void Form::wire(W& window, std::type_identity_t<std::span<const HandlerRow<W>>> table) {
  for (const HandlerRow<W>& row : table) {
    if (row.event == Event::mouse_move ? !row.mouse_move : !row.handler)
      throw std::logic_error("no handler for an event of " + std::string(row.source));
    const auto handle = [&window, handler = row.handler] { (window.*handler)(); };
    switch (row.event) {
    case Event::load:
      on_load(handle);
      break;
    case Event::unload:
      on_unload(handle);
      break;
    case Event::mouse_move:
      on_mouse_move([&window, handler = row.mouse_move](const MouseMove& move) {
        (window.*handler)(move.button, move.shift, move.x, move.y);
      });
      break;
    case Event::click:
      element<CommandButton>(row.source).on_click(handle);
      break;
    case Event::change:
      element<Label>(row.source).on_change(handle);
      break;
    case Event::timer:
      timer(row.source).on_timer(handle);
      break;
    }
  }
}

template <class T, std::size_t N> ControlArray<T, N> Form::control_array(std::string_view name) const {
  return ControlArray<T, N>([&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<std::reference_wrapper<T>, N>{std::ref(element<T>(name, static_cast<int>(I)))...};
  }(std::make_index_sequence<N>{}));
}

} // namespace scene
