// SPDX-License-Identifier: MIT
#include "platform/sdl/drawing/scene_renderer.h"

#include "platform/sdl/drawing/pixels.h"

namespace platform::sdl {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureStore& pictures, double scale)
    : renderer_(renderer), scale_(scale), metrics_(fonts), pictures_(renderer, pictures),
      texts_(renderer, fonts), painter_(renderer, texts_, pictures_), backdrop_(renderer) {}

// Builds the frame as draw would, but offers a backdrop only when the backdrop layer already
// serves it as it is, since prepare makes no backdrop.
bool SceneRenderer::prepare(const scene::Form& window) {
  const FrameElements elements = elements_of(window);
  const Frame frame{.elements = elements, .field = window.back_color(), .scale = scale_};
  const std::optional<BackdropPlan> backdrop = serving_backdrop(frame);
  return painter_.prepare(paint_list(frame, {bounds()}, metrics_, backdrop ? &*backdrop : nullptr));
}

void SceneRenderer::draw(const scene::Form& window) {
  const FrameElements elements = elements_of(window);
  // The elements are remembered so that the next draw_changes can compare against this frame.
  paint({.elements = elements, .field = window.back_color(), .scale = scale_}, {bounds()});
  damage_.remember(elements);
}

std::vector<SDL_Rect> SceneRenderer::draw_changes(const scene::Form& window) {
  // With no frame to compare against, the whole target is drawn and returned as one rectangle.
  if (!damage_.remembers_a_frame()) {
    draw(window);
    return {sdl_rect(bounds())};
  }
  const FrameElements elements = elements_of(window);
  const std::vector<Rect> regions = damage_.changes(elements, bounds());
  paint({.elements = elements, .field = window.back_color(), .scale = scale_}, regions);
  std::vector<SDL_Rect> drawn;
  drawn.reserve(regions.size());
  for (const Rect& region : regions)
    drawn.push_back(sdl_rect(region));
  return drawn;
}

FrameElements SceneRenderer::elements_of(const scene::Form& window) {
  return frame_elements(window, scale_, *this);
}

Rect SceneRenderer::ink_in(const scene::Label& label, const Rect& box) {
  Rect ink{0, 0, 0, 0};
  if (const std::optional<paint::Text> caption = label_caption(label, box, scale_, metrics_))
    texts_.glyphs(*caption, ink);
  // The ink lies relative to the caption's box and is cut to it: box {10,20,50,12} and ink
  // {2,1,30,10} give {12,21,30,10}; with no caption or no overlap, an empty rectangle at the box's
  // corner.
  return overlap({box.x + ink.x, box.y + ink.y, ink.w, ink.h}, box).value_or(Rect{box.x, box.y, 0, 0});
}

Rect SceneRenderer::bounds() const {
  Rect bounds{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &bounds.w, &bounds.h);
  return bounds;
}

std::optional<BackdropPlan> SceneRenderer::serving_backdrop(const Frame& frame) {
  std::optional<BackdropPlan> plan = plan_backdrop(frame.elements);
  if (plan && backdrop_.serves(backdrop_paint_list(frame, *plan, metrics_))) return plan;
  return std::nullopt;
}

void SceneRenderer::paint(const Frame& frame, const std::vector<Rect>& regions) {
  const std::optional<BackdropPlan> plan = plan_backdrop(frame.elements);
  SDL_Texture* backdrop = nullptr;
  // With nothing to draw, neither the backdrop nor the painter is touched.
  if (!regions.empty()) {
    if (plan)
      backdrop = backdrop_.update(*plan, backdrop_paint_list(frame, *plan, metrics_), painter_, pictures_);
    else
      backdrop_.let_go();
    // The list copies the backdrop only when update gave a texture for it.
    painter_.paint(paint_list(frame, regions, metrics_, backdrop ? &*plan : nullptr), backdrop);
  }
  // Both caches end the frame even when nothing was drawn, so a frame without changes still counts
  // toward letting their textures go.
  pictures_.finish_frame();
  backdrop_.finish_frame(plan);
}

} // namespace platform::sdl
