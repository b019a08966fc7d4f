// SPDX-License-Identifier: MIT
// Fonts for the SDL host: the four designed families resolved through
// fontconfig with the game's own configuration, opened with SDL_ttf at their
// designed sizes on a 96 dpi display times the scale that the window is drawn
// at, and checked for Japanese glyphs.
#pragma once

#include "scene/font.h"

#include <SDL_ttf.h>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

struct _FcConfig;
struct FT_LibraryRec_;

namespace platform::sdl {

// The Debian packages that hold the faces of the four designed families.
inline constexpr std::string_view japanese_font_packages =
    "fonts-ipafont-gothic fonts-ipafont-mincho fonts-konatu fonts-rocknroll fonts-mplus";

// The face that serves a designed font, as fontconfig chose it.
struct FontFace {
  std::string file;   // empty when no face can be opened at all
  int index = 0;      // the face within a .ttc collection
  std::string family; // the face's own first family name
  // The style asks for more weight than the face has: its glyphs are
  // overstruck, as a classic desktop emboldens a face without a bold weight.
  bool synthetic_bold = false;
  // The design asks for a slant that the face lacks, so SDL_ttf shears it.
  bool synthetic_italic = false;
  // The face's em box, in ems: from the top of a line to the baseline, and
  // from the top of a line to the top of the next.
  double ascent_em = 0.88;
  double line_height_em = 1.0;
};

// A font opened at a designed size, with the metrics that lay out its lines
// (see font_size).
struct LoadedFont {
  TTF_Font* ttf = nullptr;
  int baseline_px = 0;    // from the top of a line to its baseline
  int line_height_px = 0; // the height of one line, and the step between lines
  // For a face emboldened by overstriking: how far to the right each glyph is
  // drawn a second time, and how much wider each advance becomes. Zero draws
  // the face as it is.
  int overstrike_px = 0;
};

class FontLibrary {
public:
  // Loads the game's font configuration from an absolute path, with the
  // system's configuration after it. A configuration that cannot be loaded
  // leaves the system's substitutions alone in charge (see config_error).
  explicit FontLibrary(const std::string& config_path);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Why the game's configuration did not load; empty when it did.
  const std::string& config_error() const { return config_error_; }

  // Empty when at least one installed face has Japanese glyphs; otherwise a
  // one-line message that names the Debian packages to install.
  std::string japanese_font_problem() const;

  // The face that serves a font: the designed family when it is installed,
  // else the configured substitute, else any face of the same style with
  // Japanese glyphs, else the best face there is.
  const FontFace& face(const scene::FontSpec& wanted);

  // The font opened at the FontSpec's size (quarter points at 96 dpi) times
  // the scale, so that a denser display gets glyphs rasterised for it; set to
  // be overstruck and sheared where the face lacks the weight and the slant;
  // owned and cached by the library. Null only when no face at all can be
  // opened. The scale is a multiple of a quarter.
  const LoadedFont* font(const scene::FontSpec& wanted, double scale = 1.0);

  // The characters of a UTF-8 text that the face serving the FontSpec has no glyph
  // for, in order of appearance; control characters are not checked.
  std::u32string missing_glyphs(const scene::FontSpec& wanted, std::string_view text);

private:
  using StyleKey = std::tuple<std::string, bool, bool>;
  // Family, quarter points, bold, italic, and the scale in quarters.
  using SizeKey = std::tuple<std::string, int, bool, bool, int>;

  FontFace resolve(const scene::FontSpec& wanted) const;
  void read_em_box(FontFace& face) const;

  _FcConfig* config_ = nullptr;
  FT_LibraryRec_* freetype_ = nullptr;
  bool ttf_initialised_ = false;
  std::string config_error_;
  std::map<StyleKey, FontFace> faces_;
  std::map<SizeKey, LoadedFont> fonts_;
};

} // namespace platform::sdl
