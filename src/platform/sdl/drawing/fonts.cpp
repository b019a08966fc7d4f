// SPDX-License-Identifier: MIT
#include "platform/sdl/drawing/fonts.h"

#include "platform/drawing/font_size.h"
#include "platform/drawing/utf8.h"
#include "platform/sdl/drawing/pixels.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <memory>
#include <system_error>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

namespace platform::sdl {
namespace {

// A handful of kana and common kanji: a face that has them all is taken to be
// a Japanese face. A Latin face would draw every caption as empty boxes.
constexpr std::u32string_view japanese_probe = U"あいうアイウ日本語地球";

// SDL_ttf takes whole points, and the design has quarter points. Asking for
// the size in quarter points at a quarter of the resolution gives the same
// pixel size exactly: 11.25 pt at 96 dpi is 45 at 24 dpi, 15 pixels. A scale
// in quarters keeps the resolution whole: at 1.25 it is 30 dpi.
constexpr unsigned quarter_point_dpi = 96 / 4;

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

bool covers_japanese(const FcPattern* font) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  for (char32_t c : japanese_probe)
    if (!FcCharSetHasChar(charset, c)) return false;
  return true;
}

std::string string_of(const FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

int integer_of(const FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

bool opens(const std::string& file, int index) {
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 12, index);
  if (!font) return false;
  TTF_CloseFont(font);
  return true;
}

} // namespace

FontLibrary::FontLibrary(const std::string& config_path) {
  ttf_initialised_ = TTF_Init() == 0;
  FT_Library freetype = nullptr;
  if (FT_Init_FreeType(&freetype) == 0) freetype_ = freetype;

  // The game's rules go in first, so that the generic families they add are
  // expanded by the system's rules that follow.
  config_ = FcConfigCreate();
  std::error_code error;
  const auto path = std::filesystem::absolute(config_path, error);
  if (error || !std::filesystem::is_regular_file(path, error)) {
    config_error_ = "font configuration " + config_path + " is missing";
  } else if (!FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue)) {
    config_error_ = "font configuration " + config_path + " cannot be read";
  }
  // A system without a configuration of its own simply offers no fonts, which
  // japanese_font_problem() reports.
  FcConfigParseAndLoad(config_, nullptr, FcTrue);
  FcConfigBuildFonts(config_);
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_)
    if (font.ttf) TTF_CloseFont(font.ttf);
  if (ttf_initialised_) TTF_Quit();
  if (freetype_) FT_Done_FreeType(freetype_);
  if (config_) FcConfigDestroy(config_);
}

std::string FontLibrary::japanese_font_problem() const {
  if (config_) {
    const std::unique_ptr<FcPattern, PatternDeleter> any(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_CHARSET, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config_, any.get(), objects.get()));
    for (int i = 0; fonts && i < fonts->nfont; ++i)
      if (covers_japanese(fonts->fonts[i])) return {};
  }
  return "no font with Japanese glyphs is installed; install the Debian packages " +
         std::string(japanese_font_packages);
}

const FontFace& FontLibrary::face(const scene::FontSpec& wanted) {
  const StyleKey key{std::string(wanted.family), wanted.bold, wanted.italic};
  auto found = faces_.find(key);
  if (found == faces_.end()) found = faces_.emplace(key, resolve(wanted)).first;
  return found->second;
}

FontFace FontLibrary::resolve(const scene::FontSpec& wanted) const {
  FontFace face;
  if (!config_) return face;
  const std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  const std::string family(wanted.family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, wanted.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, wanted.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Every designed font is set with the Japanese character set.
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  // The configuration may raise the weight that a style asks for.
  const int wanted_weight = integer_of(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  const int wanted_slant = integer_of(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);

  FcResult result = FcResultNoMatch;
  const std::unique_ptr<FcFontSet, FontSetDeleter> candidates(
      FcFontSort(config_, pattern.get(), FcFalse, nullptr, &result));
  if (!candidates) return face;
  // The best candidate that has Japanese glyphs and opens; failing that, the
  // best one that opens, so that a machine without Japanese faces still runs
  // far enough to say so.
  const FcPattern* chosen = nullptr;
  const FcPattern* first_that_opens = nullptr;
  for (int i = 0; i < candidates->nfont && !chosen; ++i) {
    const FcPattern* candidate = candidates->fonts[i];
    const bool japanese = covers_japanese(candidate);
    if (!japanese && first_that_opens) continue;
    if (!opens(string_of(candidate, FC_FILE), integer_of(candidate, FC_INDEX, 0))) continue;
    if (!first_that_opens) first_that_opens = candidate;
    if (japanese) chosen = candidate;
  }
  if (!chosen) chosen = first_that_opens;
  if (!chosen) return face;

  face.file = string_of(chosen, FC_FILE);
  face.index = integer_of(chosen, FC_INDEX, 0);
  face.family = string_of(chosen, FC_FAMILY);
  face.synthetic_bold = wanted_weight >= FC_WEIGHT_DEMIBOLD &&
                        integer_of(chosen, FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
  face.synthetic_italic =
      wanted_slant != FC_SLANT_ROMAN && integer_of(chosen, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
  read_em_box(face);
  return face;
}

// Reads the em box from the face's typographic metrics: for Japanese faces
// these give the ideographic em box, where the ascent and height that SDL_ttf
// uses may reserve half an em more.
void FontLibrary::read_em_box(FontFace& face) const {
  FT_Face ft_face = nullptr;
  if (!freetype_ || FT_New_Face(freetype_, face.file.c_str(), face.index, &ft_face) != 0) return;
  const double units_per_em = ft_face->units_per_EM;
  if (units_per_em > 0) {
    double ascent = ft_face->ascender;
    double descent = ft_face->descender;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft_face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->sTypoAscender - os2->sTypoDescender > 0) {
      ascent = os2->sTypoAscender;
      descent = os2->sTypoDescender;
    }
    if (ascent - descent > 0) {
      face.ascent_em = ascent / units_per_em;
      face.line_height_em = (ascent - descent) / units_per_em;
    }
  }
  FT_Done_Face(ft_face);
}

const LoadedFont* FontLibrary::font(const scene::FontSpec& wanted, double scale) {
  const int quarters = std::max(1, static_cast<int>(std::lround(scale * 4)));
  const SizeKey key{std::string(wanted.family), wanted.quarter_points, wanted.bold, wanted.italic, quarters};
  if (auto found = fonts_.find(key); found != fonts_.end())
    return found->second.ttf ? &found->second : nullptr;

  const FontFace& served_by = face(wanted);
  LoadedFont loaded;
  if (!served_by.file.empty()) {
    const unsigned dpi = quarter_point_dpi * static_cast<unsigned>(quarters) / 4;
    loaded.ttf =
        TTF_OpenFontIndexDPI(served_by.file.c_str(), wanted.quarter_points, served_by.index, dpi, dpi);
  }
  if (loaded.ttf) {
    TTF_SetFontStyle(loaded.ttf, served_by.synthetic_italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
    const FontSize size =
        font_size(wanted.quarter_points, quarters / 4.0,
                  {.ascent_em = served_by.ascent_em, .line_height_em = served_by.line_height_em},
                  served_by.synthetic_bold);
    loaded.baseline_px = size.baseline_px;
    loaded.line_height_px = size.line_height_px;
    loaded.overstrike_px = size.overstrike_px;
  }
  // A failure is cached too: asking again would only fail again.
  const auto& stored = fonts_.emplace(key, loaded).first->second;
  return stored.ttf ? &stored : nullptr;
}

std::u32string FontLibrary::missing_glyphs(const scene::FontSpec& wanted, std::string_view text) {
  const LoadedFont* loaded = font(wanted);
  std::u32string missing;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = utf8::next(text, pos);
    if (c < 0x20 || c == 0x7F) continue;
    if (!loaded || !TTF_GlyphIsProvided32(loaded->ttf, c)) missing.push_back(c);
  }
  return missing;
}

} // namespace platform::sdl
