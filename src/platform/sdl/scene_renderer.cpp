// SPDX-License-Identifier: MIT
#include "platform/sdl/scene_renderer.h"

#include "platform/sdl/frame_painter.h"
#include "platform/sdl/pixels.h"

namespace platform {

// Members are built in their declaration order, so pictures_ and texts_ exist before painter_,
// which is handed both of them.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureStore& pictures, double scale)
    : renderer_(renderer), scale_(scale), pictures_(renderer, pictures), texts_(renderer, fonts, scale),
      painter_(texts_, pictures_, scale), background_(renderer) {}

// Dry run of a frame: if the background layer would hold the planned image, that image is skipped,
// because the background stretches it itself; the result says whether any picture texture had to
// be made.
bool SceneRenderer::prepare(const scene::Form& window) {
  const FrameElements elements = elements_of(window);
  const std::optional<BackgroundLayer::Plan> plan = BackgroundLayer::plan(elements);
  return stretch_images(elements,
                        plan && background_.serves(*plan) ? std::optional(plan->first) : std::nullopt);
}

void SceneRenderer::draw(const scene::Form& window) {
  const FrameElements elements = elements_of(window);
  // A nullopt region paints the whole target unclipped; the frame is then remembered so that
  // draw_changes has something to compare against.
  paint(elements, window.back_color(), std::nullopt, update_textures(elements, window.back_color()));
  damage_.remember(elements);
  finish_frame(elements);
}

std::vector<SDL_Rect> SceneRenderer::draw_changes(const scene::Form& window) {
  Rect bounds{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &bounds.w, &bounds.h);
  // With no frame to compare against, everything is drawn and the whole output size is reported as
  // drawn.
  if (!damage_.remembers_a_frame()) {
    draw(window);
    return {sdl_rect(bounds)};
  }
  const FrameElements elements = elements_of(window);
  const std::vector<Rect> regions = damage_.changes(elements, bounds);
  // The textures are brought up to date once, then each changed region is painted clipped to
  // itself; when nothing changed, nothing is painted.
  if (!regions.empty()) {
    const bool background = update_textures(elements, window.back_color());
    for (const Rect& region : regions)
      paint(elements, window.back_color(), region, background);
  }
  // The caches finish the frame even when nothing was drawn.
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

bool SceneRenderer::update_textures(const FrameElements& elements, scene::Color field) {
  // Drawing the background and stretching a picture draw into textures of
  // their own: both are done once a frame, before any region's clipping is
  // set.
  const bool background = background_.update(elements, field, painter_, pictures_);
  stretch_images(elements, background_.image());
  return background;
}

// Comparing i with a nullopt is never true, so with no background image every visible image is
// stretched.
bool SceneRenderer::stretch_images(const FrameElements& elements, std::optional<std::size_t> in_background) {
  bool made_texture = false;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const FrameElement& image = elements[i];
    if (image.control->kind() != scene::Kind::image || !image.look.visible || i == in_background) continue;
    const bool held = pictures_.holds_texture(image.look.picture);
    pictures_.stretched(image.key, image.look.picture, image.box.w, image.box.h);
    // Counts only a texture that was absent before this call and present after it, so a picture
    // already held never sets the flag.
    made_texture = made_texture || (!held && pictures_.holds_texture(image.look.picture));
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
