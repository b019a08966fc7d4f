// SPDX-License-Identifier: MIT
#include "platform/sdl/scene_renderer.h"

#include "platform/layout/pixel_grid.h"
#include "platform/sdl/frame_painter.h"
#include "platform/sdl/pixels.h"

namespace platform {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureStore& pictures, double scale)
    : renderer_(renderer), scale_(scale), pictures_(renderer, pictures), texts_(renderer, fonts, scale),
      painter_(texts_, pictures_, scale), background_(renderer) {}

bool SceneRenderer::prepare(const scene::Form& window) {
  // Whether the background serves as it is, which spares stretching its
  // image, rests on the back-most image and what lies behind it alone.
  const std::size_t from = BackgroundLayer::first_place(window);
  const FrameElements behind =
      frame_elements(window, scale_, texts_.rasterise_inked_labels(window, from), from);
  const std::optional<BackgroundLayer::Plan> plan = BackgroundLayer::plan(behind);
  return stretch_images(window, plan && background_.serves(*plan) ? behind[plan->first].control : nullptr);
}

void SceneRenderer::draw(const scene::Form& window) {
  const FrameElements elements = elements_of(window);
  paint(elements, window.back_color(), std::nullopt, update_textures(window, elements));
  damage_.remember(elements);
  finish_frame(elements);
}

std::vector<SDL_Rect> SceneRenderer::draw_changes(const scene::Form& window) {
  Rect bounds{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &bounds.w, &bounds.h);
  if (!damage_.remembers_a_frame()) {
    draw(window);
    return {sdl_rect(bounds)};
  }
  const FrameElements elements = elements_of(window);
  const std::vector<Rect> regions = damage_.changes(elements, bounds);
  if (!regions.empty()) {
    const bool background = update_textures(window, elements);
    for (const Rect& region : regions)
      paint(elements, window.back_color(), region, background);
  }
  finish_frame(elements);
  std::vector<SDL_Rect> drawn;
  drawn.reserve(regions.size());
  for (const Rect& region : regions)
    drawn.push_back(sdl_rect(region));
  return drawn;
}

FrameElements SceneRenderer::elements_of(const scene::Form& window) {
  // The captions are rasterised first, as a step of their own: working out
  // what changed only reads where their glyphs lie.
  return frame_elements(window, scale_, texts_.rasterise_inked_labels(window));
}

bool SceneRenderer::update_textures(const scene::Form& window, const FrameElements& elements) {
  // Drawing the background and stretching a picture draw into textures of
  // their own: both are done once a frame, before any region's clipping is
  // set.
  const bool background = background_.update(elements, window.back_color(), painter_, pictures_);
  const std::optional<std::size_t> in_background = background_.image();
  stretch_images(window, in_background ? elements[*in_background].control : nullptr);
  return background;
}

bool SceneRenderer::stretch_images(const scene::Form& window, const scene::Control* in_background) {
  bool made_texture = false;
  for (const auto& control : window.stacking_order()) {
    const auto* image = scene::as<scene::Image>(*control);
    if (!image || !image->visible() || image == in_background) continue;
    const Rect box = pixel_box(*image, scale_);
    const bool held = pictures_.holds_texture(image->picture());
    pictures_.stretched({image->name(), image->index()}, image->picture(), box.w, box.h);
    made_texture = made_texture || (!held && pictures_.holds_texture(image->picture()));
  }
  return made_texture;
}

void SceneRenderer::paint(const FrameElements& elements, scene::Color field,
                          const std::optional<Rect>& region, bool background) {
  paint_frame({.renderer = renderer_, .clip = region}, elements, field, background ? &background_ : nullptr,
              painter_);
}

void SceneRenderer::finish_frame(const FrameElements& elements) {
  pictures_.finish_frame();
  background_.finish_frame(elements);
}

} // namespace platform
