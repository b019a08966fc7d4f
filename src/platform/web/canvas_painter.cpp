// SPDX-License-Identifier: MIT
#include "platform/web/canvas_painter.h"

#include "platform/web/page_calls.h"

#include <string>
#include <variant>

namespace platform::web {
namespace {

// Packs the colour as 0xRRGGBB for the page calls: {212, 208, 200} becomes 0xD4D0C8.
int rgb(scene::Color colour) {
  return (colour.red << 16) | (colour.green << 8) | colour.blue;
}

// Colour and position are left out, so a caption that only moves or changes colour keeps its
// rasters.
bool rasterised_as(const std::optional<paint::Text>& kept, const paint::Text& text) {
  return kept && kept->font == text.font && kept->scale == text.scale &&
         kept->overstrike_px == text.overstrike_px && kept->block == text.block;
}

// Raster 0 stands for a caption with no ink, so it has nothing on the page to delete.
void delete_rasters(const std::vector<std::pair<scene::Color, int>>& rasters) {
  for (const auto& [colour, raster] : rasters)
    if (raster) pyonk_text_delete(raster);
}

} // namespace

Painter::~Painter() {
  forget_texts();
}

// Deletes the page's rasters before the entries go, so none is left on the page without an entry.
void Painter::forget_texts() {
  for (const auto& [element, kept] : texts_)
    delete_rasters(kept.rasters);
  texts_.clear();
}

// The steps run in list order, so a clip applies to every step after it until the next clip or
// unclip.
void Painter::paint(const PaintList& list) {
  for (const paint::Operation& operation : list)
    std::visit([this](const auto& step) { carry_out(step); }, operation);
}

// The canvas only narrows a clip: a new one replaces the last.
void Painter::carry_out(const paint::Clip& clip) {
  // Without the unclip, the new clip would be intersected with the old one.
  if (clipped_) pyonk_draw_unclip();
  pyonk_draw_clip(clip.rect.x, clip.rect.y, clip.rect.w, clip.rect.h);
  clipped_ = true;
}

void Painter::carry_out(const paint::Unclip&) {
  if (clipped_) pyonk_draw_unclip();
  clipped_ = false;
}

void Painter::carry_out(const paint::Fill& fill) {
  pyonk_draw_fill(fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h, rgb(fill.colour));
}

void Painter::carry_out(const paint::Picture& picture) {
  // The page call takes a NUL-terminated name, so the picture's name is built into a std::string
  // first.
  const std::string name(picture.picture);
  pyonk_draw_picture(name.c_str(), picture.rect.x, picture.rect.y, picture.rect.w, picture.rect.h);
}

void Painter::carry_out(const paint::Text& text) {
  if (const int drawn = raster(text)) pyonk_text_draw(drawn, text.x, text.y);
}

int Painter::raster(const paint::Text& text) {
  // An element seen for the first time gets an entry with no text, which never matches, so it is
  // filled below.
  KeptText& kept = texts_[text.element];
  // When the look changes, the raster of every colour is stale, so all of them are deleted.
  if (!rasterised_as(kept.text, text)) {
    delete_rasters(kept.rasters);
    kept = KeptText{.text = text, .rasters = {}};
  }
  for (const auto& [colour, raster] : kept.rasters)
    if (colour == text.colour) return raster;
  // A null font makes each line empty, so the loop skips it and font is never dereferenced.
  const LoadedFont* font = fonts_.font(text.font, text.scale);
  int raster = 0;
  for (const TextBlock::Line& line : text.block.lines) {
    const LaidOutLine glyphs = font ? font->lay_out(line.text) : LaidOutLine{};
    // The raster is created only when the first line with ink appears, so a caption with no ink
    // stays at 0.
    if (glyphs.ink_left_px == glyphs.ink_right_px) continue;
    if (!raster) raster = pyonk_text_new(text.block.width_px, text.block.height_px);
    const std::string family(font->css_family());
    // With an overstrike, each glyph is drawn twice, the second time overstrike_px further right.
    for (const PlacedGlyph& glyph : glyphs.glyphs)
      for (int strike = 0; strike <= (text.overstrike_px > 0 ? 1 : 0); ++strike)
        pyonk_text_glyph(raster, family.c_str(), font->em_px(), font->slanted(), rgb(text.colour),
                         static_cast<int>(glyph.code_point),
                         line.x_px + glyph.pen_px + strike * text.overstrike_px,
                         line.top_px + font->baseline_px());
  }
  // A 0 raster is kept too, so a caption with no ink is not laid out again in each frame.
  kept.rasters.emplace_back(text.colour, raster);
  return raster;
}

} // namespace platform::web
