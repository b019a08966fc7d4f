// SPDX-License-Identifier: MIT
#include "platform/sdl/scene_renderer.h"

#include "platform/sdl/button_face.h"
#include "platform/sdl/pixels.h"

#include <ranges>
#include <utility>

namespace platform {

namespace {

// Keeps drawing inside a rectangle, and inside the region being drawn, for
// as long as it lives.
class Clip {
public:
  Clip(SDL_Renderer* renderer, const SDL_Rect& rect, const std::optional<SDL_Rect>& region)
      : renderer_(renderer), region_(region) {
    SDL_Rect inside = rect;
    if (region_) SDL_IntersectRect(&rect, &*region_, &inside);
    SDL_RenderSetClipRect(renderer, &inside);
  }
  ~Clip() { SDL_RenderSetClipRect(renderer_, region_ ? &*region_ : nullptr); }
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

private:
  SDL_Renderer* renderer_;
  const std::optional<SDL_Rect>& region_;
};

// Copies a texture at its own size, cut to the clipping rectangle first, so
// that the renderer is only ever asked for a copy that lies wholly inside the
// target (the Earth lies two pixels left of the window, the marquee slides out
// of it) and never prepares more of a texture than it will draw.
void copy_unscaled(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& where) {
  SDL_Rect clip{0, 0, 0, 0};
  if (SDL_RenderIsClipEnabled(renderer))
    SDL_RenderGetClipRect(renderer, &clip);
  else
    SDL_GetRendererOutputSize(renderer, &clip.w, &clip.h);
  SDL_Rect inside;
  if (!SDL_IntersectRect(&where, &clip, &inside)) return;
  const SDL_Rect from{inside.x - where.x, inside.y - where.y, inside.w, inside.h};
  SDL_RenderCopy(renderer, texture, &from, &inside);
}

bool drawn_kind(const scene::Control& control) {
  return control.kind() == scene::Kind::label || control.kind() == scene::Kind::image ||
         control.kind() == scene::Kind::command_button;
}

// A visible label with an opaque background whose box holds the whole
// region: its fill paints every pixel of the region.
bool covers(const scene::Control& control, const SDL_Rect& region, double scale) {
  if (control.kind() != scene::Kind::label || !control.visible() ||
      control.look().back_style != scene::BackStyle::opaque)
    return false;
  const SDL_Rect rect = pixel_rect(control, scale);
  SDL_Rect inside;
  return SDL_IntersectRect(&rect, &region, &inside) && SDL_RectEquals(&inside, &region);
}

// Fills an area but for a hole in it: filling costs as much as copying, so
// the part that a copy will cover is not filled first.
void fill_around(SDL_Renderer* renderer, const SDL_Rect& area, const SDL_Rect& hole) {
  SDL_Rect inside;
  if (!SDL_IntersectRect(&area, &hole, &inside)) {
    SDL_RenderFillRect(renderer, &area);
    return;
  }
  const SDL_Rect bands[] = {
      {area.x, area.y, area.w, inside.y - area.y},
      {area.x, inside.y + inside.h, area.w, area.y + area.h - (inside.y + inside.h)},
      {area.x, inside.y, inside.x - area.x, inside.h},
      {inside.x + inside.w, inside.y, area.x + area.w - (inside.x + inside.w), inside.h},
  };
  for (const SDL_Rect& band : bands)
    if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer, &band);
}

int area(const SDL_Rect& rect) {
  return rect.w * rect.h;
}

// Joins two rectangles where drawing their union costs no more than drawing
// both, as for a label that moved a little. Rectangles that overlap only a
// little stay apart: drawing the overlap twice costs less than drawing the
// empty corners of their union. Very many become their bounding box.
std::vector<SDL_Rect> merged(const std::vector<SDL_Rect>& rects, const SDL_Rect& bounds) {
  constexpr std::size_t most = 32;
  std::vector<SDL_Rect> inside;
  for (const SDL_Rect& rect : rects) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&rect, &bounds, &clipped)) inside.push_back(clipped);
  }
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < inside.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < inside.size() && !joined; ++j) {
        SDL_Rect both;
        SDL_UnionRect(&inside[i], &inside[j], &both);
        if (area(both) > area(inside[i]) + area(inside[j])) continue;
        inside[i] = both;
        inside.erase(inside.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
  }
  if (inside.size() > most) {
    SDL_Rect all = inside.front();
    for (const SDL_Rect& rect : inside)
      SDL_UnionRect(&all, &rect, &all);
    inside = {all};
  }
  return inside;
}

// Where a rendered text has ink: the box of its pixels that are not wholly
// transparent.
SDL_Rect ink_of(const SDL_Surface& text) {
  int left = text.w, right = -1, top = text.h, bottom = -1;
  const Uint32 alpha = text.format->Amask;
  for (int y = 0; y < text.h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text.pixels) + y * text.pitch);
    for (int x = 0; x < text.w; ++x)
      if (row[x] & alpha) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
  }
  return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

constexpr scene::Color disabled_caption{128, 128, 128};
constexpr scene::Color emboss{255, 255, 255};

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureStore& pictures, double scale)
    : renderer_(renderer), fonts_(fonts), pictures_(pictures), scale_(scale), line_px_(line_width(scale)) {}

void SceneRenderer::draw(const scene::Form& window) {
  draw_region(window, nullptr, update_textures(window));
  remember(window);
  finish_frame(window);
}

std::vector<SDL_Rect> SceneRenderer::draw_changes(const scene::Form& window) {
  SDL_Rect bounds{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &bounds.w, &bounds.h);
  if (!drawn_once_) {
    draw(window);
    return {bounds};
  }
  std::vector<SDL_Rect> changed;
  const auto& order = window.stacking_order();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const scene::Control& control = *order[i];
    if (!drawn_kind(control)) continue;
    Drawn now = look_of(control, window);
    Drawn& was = drawn_[{control.name(), control.index()}];
    if (now == was) continue;
    // A place that an opaque label in front covers whole shows no change
    // (the names drift behind the instructions on the title screen); a
    // label that moves or changes there brings its own places. Buttons lie
    // above every label.
    const auto hidden = [&](const SDL_Rect& rect) {
      if (control.kind() == scene::Kind::command_button) return false;
      for (std::size_t j = 0; j < i; ++j)
        if (covers(*order[j], rect, scale_)) return true;
      return false;
    };
    if (was.visible && !hidden(was.rect)) changed.push_back(was.rect);
    if (now.visible && !hidden(now.rect)) changed.push_back(now.rect);
    was = std::move(now); // remembered as drawn by the regions below
  }
  const std::vector<SDL_Rect> regions = merged(changed, bounds);
  if (!regions.empty()) {
    const bool background = update_textures(window);
    for (const SDL_Rect& region : regions)
      draw_region(window, &region, background);
  }
  finish_frame(window);
  return regions;
}

void SceneRenderer::finish_frame(const scene::Form& window) {
  // A picture's texture serves only to stretch it, and is four times the
  // size of what the store keeps: it is kept only while frame after frame
  // stretches the picture anew, as while the Earth narrows.
  if (!(stretched_this_frame_ && stretched_last_frame_)) pictures_.release_textures();
  stretched_last_frame_ = std::exchange(stretched_this_frame_, false);
  const std::optional<std::size_t> image = back_most_image(window);
  const SDL_Rect rect = image ? pixel_rect(*window.stacking_order()[*image], scale_) : SDL_Rect{};
  back_image_size_ = {rect.w, rect.h};
}

bool SceneRenderer::update_textures(const scene::Form& window) {
  // Drawing the background and stretching a picture draw into textures of
  // their own: both are done once a frame, before any region's clipping is
  // set.
  const auto& order = window.stacking_order();
  const bool background = update_background(window);
  for (std::size_t i = 0; i < order.size(); ++i)
    if (const auto* image = scene::as<scene::Image>(*order[i]);
        image && image->visible() && !background_.holds(i))
      stretched(*image, pixel_rect(*image, scale_));
  return background;
}

void SceneRenderer::draw_region(const scene::Form& window, const SDL_Rect* region, bool background) {
  const auto& order = window.stacking_order();
  if (region) {
    region_ = *region;
    SDL_RenderSetClipRect(renderer_, region);
  } else {
    region_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // An opaque label that covers the whole region hides everything behind it
  // there: the frame is drawn from that label forwards.
  std::size_t drawn_from_back = order.size();
  if (region)
    for (std::size_t i = 0; i < order.size(); ++i)
      if (covers(*order[i], *region, scale_)) {
        drawn_from_back = i + 1;
        break;
      }
  const bool covered = drawn_from_back < order.size();

  if (!covered) {
    SDL_Rect whole{0, 0, 0, 0};
    SDL_GetRendererOutputSize(renderer_, &whole.w, &whole.h);
    const scene::Color back = window.back_color();
    SDL_SetRenderDrawColor(renderer_, back.red, back.green, back.blue, 255);
    const SDL_Rect& drawn = region ? *region : whole;
    if (background) {
      fill_around(renderer_, drawn, background_.place);
      copy_unscaled(renderer_, background_.texture.get(), background_.place);
    } else {
      SDL_RenderFillRect(renderer_, &drawn);
    }
  }
  const auto in_region = [&](const scene::Control& control) {
    if (!region) return true;
    const SDL_Rect rect = pixel_rect(control, scale_);
    return SDL_HasIntersection(&rect, region) == SDL_TRUE;
  };

  for (std::size_t i = drawn_from_back; i-- > 0;) {
    const scene::Control& control = *order[i];
    if (!(background && !covered && background_.holds(i)) && control.visible() && in_region(control))
      draw_label_or_image(control);
  }
  for (const auto& control : order | std::views::reverse)
    if (const auto* button = scene::as<scene::CommandButton>(*control);
        button && button->visible() && in_region(*button))
      draw_button(*button, window);

  SDL_RenderSetClipRect(renderer_, nullptr);
  region_.reset();
}

// The Earth is blended over the blue field on every frame otherwise, and
// blending costs several times what a plain copy does, for every pixel of
// every region drawn.
bool SceneRenderer::update_background(const scene::Form& window) {
  std::optional<Background> plan = planned_background(window);
  if (!plan) {
    background_ = {};
    return false;
  }
  if (background_serves(*plan)) {
    background_.place = plan->place;
    background_.first = plan->first;
    background_.held = std::move(plan->held);
    return true;
  }

  background_ = {};
  const std::size_t first = plan->first;
  const SDL_Rect place = plan->place;
  const auto& order = window.stacking_order();
  const auto& image = static_cast<const scene::Image&>(*order[first]);
  // An image that changed its size since the last frame may well change it
  // again in the next, as the Earth narrows frame by frame once the game is
  // won: it is drawn straight into the frame until it keeps its size. The
  // first frame makes its background at once, before the sound's decoders
  // start and take their memory.
  if (const SDL_Rect rect = pixel_rect(image, scale_);
      drawn_once_ && (rect.w != back_image_size_.x || rect.h != back_image_size_.y))
    return false;
  // Stretched before the texture becomes the target: the copy serves only
  // for this, and goes once the background holds it.
  stretched(image, pixel_rect(image, scale_));
  // In the window's own format the copy into the frame is a plain memory
  // copy; a format that differs is converted pixel by pixel.
  SDL_Window* window_drawn = SDL_RenderGetWindow(renderer_);
  const Uint32 format =
      window_drawn ? SDL_GetWindowPixelFormat(window_drawn) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  TexturePtr texture(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, place.w, place.h));
  if (!texture)
    texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, place.w, place.h));
  if (!texture) return false; // the frame is drawn without it, from the stretched copy
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture.get());
  const scene::Color back = window.back_color();
  SDL_SetRenderDrawColor(renderer_, back.red, back.green, back.blue, 255);
  SDL_RenderClear(renderer_);
  region_.reset();
  origin_ = {place.x, place.y};
  for (std::size_t i = order.size(); i-- > first;)
    if (plan->held[i - first]) draw_label_or_image(*order[i]);
  origin_ = {0, 0};
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  stretched_.erase({image.name(), image.index()});
  plan->texture = std::move(texture);
  background_ = std::move(*plan);
  return true;
}

std::optional<std::size_t> SceneRenderer::back_most_image(const scene::Form& window) {
  const auto& order = window.stacking_order();
  for (std::size_t i = order.size(); i-- > 0;)
    if (order[i]->kind() == scene::Kind::image) return order[i]->visible() ? std::optional(i) : std::nullopt;
  return std::nullopt;
}

std::optional<SceneRenderer::Background> SceneRenderer::planned_background(const scene::Form& window) {
  const auto& order = window.stacking_order();
  const std::optional<std::size_t> image = back_most_image(window);
  if (!image) return std::nullopt;
  const std::size_t first = *image;
  // The place: the image's, grown by each visible label behind it that
  // overlaps it, until no label left out overlaps it. Labels left out lie
  // wholly apart from everything that the background holds, so drawing them
  // after it gives the same pixels.
  SDL_Rect place = pixel_rect(*order[first], scale_);
  std::vector<bool> held(order.size() - first, false);
  held[0] = true;
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = first + 1; i < order.size(); ++i) {
      const scene::Control& control = *order[i];
      if (held[i - first] || control.kind() != scene::Kind::label || !control.visible()) continue;
      const SDL_Rect rect = pixel_rect(control, scale_);
      if (!SDL_HasIntersection(&rect, &place)) continue;
      SDL_UnionRect(&place, &rect, &place);
      held[i - first] = true;
      grew = true;
    }
  }
  if (place.w <= 0 || place.h <= 0) return std::nullopt;
  std::vector<Drawn> drawn;
  for (std::size_t i = first; i < order.size(); ++i)
    if (held[i - first]) {
      Drawn look = look_of(*order[i], window);
      look.rect.x -= place.x;
      look.rect.y -= place.y;
      drawn.push_back(std::move(look));
    }
  return Background{
      .texture = nullptr, .place = place, .first = first, .held = std::move(held), .drawn = std::move(drawn)};
}

bool SceneRenderer::background_serves(const Background& plan) const {
  return background_.texture && background_.place.w == plan.place.w && background_.place.h == plan.place.h &&
         background_.drawn == plan.drawn;
}

bool SceneRenderer::prepare(const scene::Form& window) {
  const std::optional<Background> plan = planned_background(window);
  const bool background_kept = plan && background_serves(*plan);
  const auto& order = window.stacking_order();
  bool made_texture = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto* image = scene::as<scene::Image>(*order[i]);
    if (!image || !image->visible() || (background_kept && i == plan->first)) continue;
    const bool held = pictures_.holds_texture(image->picture());
    stretched(*image, pixel_rect(*image, scale_));
    made_texture = made_texture || (!held && pictures_.holds_texture(image->picture()));
  }
  return made_texture;
}

SDL_Rect SceneRenderer::placed(const scene::Control& control) const {
  SDL_Rect rect = pixel_rect(control, scale_);
  rect.x -= origin_.x;
  rect.y -= origin_.y;
  return rect;
}

// Buttons are drawn in a pass of their own, above every label and image.
void SceneRenderer::draw_label_or_image(const scene::Control& control) {
  scene::visit(control, scene::Overloaded{
                            [&](const scene::Label& label) { draw_label(label); },
                            [&](const scene::Image& image) { draw_image(image); },
                            [](const scene::Control&) {},
                        });
}

SceneRenderer::Drawn SceneRenderer::look_of(const scene::Control& control, const scene::Form& window) {
  Drawn drawn;
  drawn.visible = control.visible();
  drawn.rect = pixel_rect(control, scale_);
  scene::visit(control, scene::Overloaded{
                            [&](const scene::Label& label) {
                              drawn.caption = label.caption();
                              // A label without a background changes only the
                              // pixels of its glyphs.
                              if (drawn.visible && label.look().back_style == scene::BackStyle::transparent)
                                drawn.rect = inked(label_text(label, drawn.rect), drawn.rect);
                            },
                            [&](const scene::Image& image) { drawn.picture = image.picture(); },
                            [&](const scene::CommandButton& button) {
                              drawn.caption = button.caption();
                              drawn.enabled = button.enabled();
                              drawn.focused = window.focused_button() == &button;
                              drawn.pressed = window.pressed_button() == &button;
                            },
                            [](const scene::Control&) {},
                        });
  return drawn;
}

void SceneRenderer::remember(const scene::Form& window) {
  for (const auto& control : window.stacking_order())
    if (drawn_kind(*control)) drawn_[{control->name(), control->index()}] = look_of(*control, window);
  drawn_once_ = true;
}

void SceneRenderer::draw_label(const scene::Label& label) {
  const SDL_Rect rect = placed(label);
  const scene::Look& look = label.look();
  if (look.back_style == scene::BackStyle::opaque) {
    SDL_SetRenderDrawColor(renderer_, look.back_color.red, look.back_color.green, look.back_color.blue, 255);
    SDL_RenderFillRect(renderer_, &rect);
  }
  const Clip clip(renderer_, rect, region_);
  draw_text(label_text(label, rect), rect.x, rect.y, look.fore_color);
}

SDL_Rect SceneRenderer::inked(const RenderedText& text, const SDL_Rect& box) {
  SDL_Rect ink{box.x + text.ink.x, box.y + text.ink.y, text.ink.w, text.ink.h};
  if (!SDL_IntersectRect(&ink, &box, &ink)) ink = {box.x, box.y, 0, 0};
  return ink;
}

SceneRenderer::RenderedText& SceneRenderer::label_text(const scene::Label& label, const SDL_Rect& rect) {
  return text_of(label, label.caption(), label_layout(label, {rect.x, rect.y, rect.w, rect.h}),
                 label.look().fore_color);
}

void SceneRenderer::draw_image(const scene::Image& image) {
  const SDL_Rect rect = placed(image);
  if (SDL_Texture* texture = stretched(image, rect)) {
    copy_unscaled(renderer_, texture, rect);
  } else if (SDL_Texture* picture = pictures_.texture(image.picture())) {
    SDL_RenderCopy(renderer_, picture, nullptr, &rect); // no room for a stretched copy
  }
}

// Stretching the Earth picture over the window's width on every frame
// would cost more than all the rest of the frame; a copy at the image's size
// costs a fraction, and copies unscaled, so a frame clipped to a region
// gives exactly the pixels of a whole one.
SDL_Texture* SceneRenderer::stretched(const scene::Image& image, const SDL_Rect& rect) {
  StretchedPicture& kept = stretched_[{image.name(), image.index()}];
  if (kept.picture == image.picture() && kept.width == rect.w && kept.height == rect.h)
    return kept.texture.get();
  kept = StretchedPicture{.picture = image.picture(), .width = rect.w, .height = rect.h};
  stretched_this_frame_ = true;
  SDL_Texture* picture = pictures_.texture(image.picture());
  if (!picture || rect.w <= 0 || rect.h <= 0) return nullptr;
  TexturePtr texture(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, rect.w, rect.h));
  if (!texture) return nullptr;

  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode draw_blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer_, &draw_blend);
  SDL_SetRenderTarget(renderer_, texture.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The picture's own alpha is copied as it is, to be blended when drawn.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, draw_blend);

  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  kept.texture = std::move(texture);
  return kept.texture.get();
}

void SceneRenderer::draw_button(const scene::CommandButton& button, const scene::Form& window) {
  const SDL_Rect rect = pixel_rect(button, scale_);
  const scene::Look& look = button.look();
  const bool pressed = window.pressed_button() == &button;
  const scene::Color face =
      look.style == scene::ButtonStyle::graphical ? look.back_color : standard_button_face;
  draw_button_face(renderer_, rect, face, {.pressed = pressed, .focused = window.focused_button() == &button},
                   line_px_);

  RenderedText& caption =
      text_of(button, button.caption(), {.box_width_px = rect.w, .align = TextAlign::centre, .wrap = false},
              button.enabled() ? look.fore_color : disabled_caption);
  // A pressed button's caption moves down and right by a line's width, and
  // a disabled one is embossed by as much.
  const int shift = pressed ? line_px_ : 0;
  const int x = rect.x + shift;
  const int y = rect.y + (rect.h - caption.height) / 2 + shift;
  const Clip clip(renderer_, rect, region_);
  if (button.enabled()) {
    draw_text(caption, x, y, look.fore_color);
  } else {
    draw_text(caption, x + line_px_, y + line_px_, emboss);
    draw_text(caption, x, y, disabled_caption);
  }
}

SceneRenderer::RenderedText& SceneRenderer::text_of(const scene::Control& control, const std::string& caption,
                                                    const TextLayout& layout, scene::Color colour) {
  RenderedText& text = texts_[{control.name(), control.index()}];
  const scene::FontSpec& font = control.look().font;
  if (!(text.rendered && text.caption == caption && text.font == font && text.layout == layout))
    text = RenderedText{.caption = caption,
                        .font = font,
                        .layout = layout,
                        .rendered = true,
                        .empty = false,
                        .tinted = {},
                        .width = 0,
                        .height = 0,
                        .ink = {0, 0, 0, 0}};
  tinted(text, colour); // sizes the text and finds its ink
  return text;
}

SDL_Texture* SceneRenderer::tinted(RenderedText& text, scene::Color colour) {
  for (const auto& [tint, texture] : text.tinted)
    if (tint == colour) return texture.get();
  if (text.empty) return nullptr;
  const LoadedFont* loaded = fonts_.font(text.font, scale_);
  // A wrapped caption breaks where it breaks at the designed size, so that a
  // player sees the same lines at every scale.
  const LoadedFont* designed = text.layout.wrap ? fonts_.font(text.font) : nullptr;
  const SurfacePtr surface =
      loaded ? render_text(*loaded, text.caption, colour, text.layout, designed) : nullptr;
  if (surface) {
    text.width = surface->w;
    text.height = surface->h;
    text.ink = ink_of(*surface);
  }
  if (!surface || SDL_RectEmpty(&text.ink)) {
    text.empty = true;
    return nullptr;
  }
  // Only the glyphs' box is kept: the lines' room around them is clear, and
  // copying it would cost as much as copying the glyphs.
  const SurfacePtr glyphs(SDL_CreateRGBSurfaceWithFormatFrom(
      static_cast<Uint8*>(surface->pixels) + text.ink.y * surface->pitch + text.ink.x * 4, text.ink.w,
      text.ink.h, 32, surface->pitch, surface->format->format));
  TexturePtr texture(glyphs ? SDL_CreateTextureFromSurface(renderer_, glyphs.get()) : nullptr);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  text.tinted.emplace_back(colour, std::move(texture));
  return text.tinted.back().second.get();
}

void SceneRenderer::draw_text(RenderedText& text, int x, int y, scene::Color colour) {
  if (SDL_Texture* texture = tinted(text, colour))
    copy_unscaled(renderer_, texture, {x + text.ink.x, y + text.ink.y, text.ink.w, text.ink.h});
}

} // namespace platform
