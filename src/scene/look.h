// SPDX-License-Identifier: MIT
// The designed appearance of a label or button, and the small enumerations
// that a window's design uses for it.
#pragma once

#include "scene/color.h"
#include "scene/font.h"

#include <string_view>

namespace scene {

enum class Kind { label, image, command_button, text_box };

enum class Alignment { left = 0, right = 1, center = 2 };

enum class BackStyle { transparent = 0, opaque = 1 };

// A standard button shows the desktop's button face; a graphical one is filled
// with its own back colour.
enum class ButtonStyle { standard = 0, graphical = 1 };

// A picture, named by its file in the host's data directory; an empty name is
// no picture. The host loads the pictures; the scene only passes their names
// around, so two images may show the same one. The names are the design's own
// constants, which outlive every window.
using Picture = std::string_view;

struct Look {
  Color fore_color = system_button_text;
  Color back_color{};
  BackStyle back_style = BackStyle::transparent;
  Alignment alignment = Alignment::left;
  bool auto_size = false;
  FontSpec font{};
  ButtonStyle style = ButtonStyle::standard;
  friend constexpr bool operator==(const Look&, const Look&) = default;
};

} // namespace scene
