// SPDX-License-Identifier: MIT
// Text for the SDL host: measuring a caption on one line with SDL_ttf, and
// rasterising it, broken into lines as the line-break rule says, into a
// transparent surface.
#pragma once

#include "platform/layout/text_layout.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_ptr.h"
#include "scene/color.h"
#include "scene/geometry.h"

#include <SDL.h>
#include <string_view>

namespace platform {

// The extent of a text drawn on one line: its advance width, each glyph wider
// by the font's overstrike, and the font's line height whatever the text holds.
scene::PixelSize measure_line(const LoadedFont& font, std::string_view text);

// Rasterises a caption into an ARGB8888 surface as wide as the box: each line
// aligned within it (a line wider than the box spills over the side it is
// aligned away from and is cut there), the lines stacked from the top at the
// font's line height, glyphs in the colour with their anti-aliasing as alpha
// over a transparent background. Null for an empty text. A wrapped caption
// drawn at a scale breaks where it breaks in the designed font, when that is
// given (see lines_in_box).
SurfacePtr render_text(const LoadedFont& font, std::string_view text, scene::Color colour,
                       const TextLayout& layout, const LoadedFont* designed_font = nullptr);

} // namespace platform
