// SPDX-License-Identifier: MIT
// A window's design, and the rows it is written in: every element in
// stacking order, front first, the timers, the window itself, and the
// pictures and tunes that a host loads for it. The owner of a window writes
// the tables and hands them to the window when it is made; loading the window
// builds every element from them, and nothing else ever sets a starting value.
#pragma once

#include "scene/geometry.h"
#include "scene/look.h"

#include <span>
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
  Picture picture = {};
};

struct TimerRow {
  std::string_view name = {};
  // Left without a default, so that the compiler's warnings catch a row
  // that forgets it; a window refuses one that is not positive.
  int interval_ms;
  bool enabled = false;
};

struct WindowRow {
  std::string_view caption = {};
  Color back_color{};
  Twips scale_width = 0; // the client area
  Twips scale_height = 0;
};

// How a host holds a tune between its plays. A streamed tune is decoded
// while it plays, and a host may have room to stream only one at a time; a
// tune decoded whole before it plays can sound beside it. Which tunes are long
// and which sound together is the design's knowledge, so the design says.
enum class TunePlayback { decoded_whole, streamed };

// A tune that the window may play, named by its file in the host's data
// directory; the window's music commands name it the same way.
struct TuneRow {
  std::string_view file = {};
  TunePlayback playback = TunePlayback::decoded_whole;
};

struct WindowDesign {
  WindowRow window{};
  std::span<const ElementRow> elements = {};
  std::span<const TimerRow> timers = {};
  // Every picture that the window may show, for a host that loads them all
  // before the window first shows.
  std::span<const Picture> pictures = {};
  // Every tune that the window may play, for a host that loads them all
  // before the first one plays. A host knows no tune but these.
  std::span<const TuneRow> tunes = {};
};

} // namespace scene
