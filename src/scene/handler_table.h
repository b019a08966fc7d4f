// SPDX-License-Identifier: MIT
// A window's handlers, wired from one table: a row for each event that the
// window handles, naming the element or timer that raises it, the event, and
// the member function of the window class that handles it. The table is data
// that a reader, a test or a static_assert can walk; Form::wire reads it.
#pragma once

#include "scene/geometry.h"

#include <string_view>

namespace scene {

enum class Event { load, unload, mouse_move, click, change, timer };

template <class Window> struct HandlerRow {
  // The element or timer that raises the event; empty for the window's own.
  std::string_view source = {};
  Event event = Event::load;
  void (Window::*handler)() = nullptr;
  // MouseMove's handler takes the buttons held, the shift keys and the
  // position, as the window hears them.
  void (Window::*mouse_move)(int button, int shift, Twips x, Twips y) = nullptr;
};

} // namespace scene
