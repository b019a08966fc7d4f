// The window as designed: every element in stacking order, front first, and
// the timers. Loading the window builds every element from these tables, and
// nothing else ever sets a starting value.
#pragma once

#include "scene/geometry.h"
#include "scene/look.h"

#include <array>
#include <string_view>

namespace scene {

inline constexpr int no_index = -1;

struct ElementRow {
  std::string_view name = {};
  int index = no_index; // members of a control array share a name
  Kind kind = Kind::label;
  Twips left = 0;
  Twips top = 0;
  Twips width = 0;
  Twips height = 0;
  bool visible = true;
  int tab_index = no_index;      // images take no part in the focus order
  std::string_view caption = {}; // the caption of a label or button, the text of a text box
  Look look{};
  Picture picture = Picture::none;
};

struct TimerRow {
  std::string_view name = {};
  int interval_ms = 0;
  bool enabled = false;
};

struct WindowRow {
  std::string_view caption;
  Color back_color;
  Twips scale_width;
  Twips scale_height;
};

extern const WindowRow designed_window;
extern const std::array<ElementRow, 54> designed_elements;
extern const std::array<TimerRow, 17> designed_timers;

} // namespace scene
