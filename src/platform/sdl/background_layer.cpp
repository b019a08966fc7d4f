// SPDX-License-Identifier: MIT
#include "platform/sdl/background_layer.h"

#include "platform/sdl/pixels.h"

namespace platform {
namespace {

// Where the back-most image lies among the elements, when it is visible:
// the background is built on it.
std::optional<std::size_t> back_most_image(const FrameElements& elements) {
  for (std::size_t i = elements.size(); i-- > 0;)
    if (elements[i].control->kind() == scene::Kind::image)
      return elements[i].look.visible ? std::optional(i) : std::nullopt;
  return std::nullopt;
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

} // namespace

BackgroundLayer::BackgroundLayer(SDL_Renderer* renderer) : renderer_(renderer) {}

std::optional<BackgroundLayer::Plan> BackgroundLayer::plan(const FrameElements& elements) {
  const std::optional<std::size_t> image = back_most_image(elements);
  if (!image) return std::nullopt;
  const std::size_t first = *image;
  // The place: the image's, grown by each visible label behind it that
  // overlaps it, until no label left out overlaps it. Labels left out lie
  // wholly apart from everything that the background holds, so drawing them
  // after it gives the same pixels.
  Rect place = elements[first].box;
  std::vector<bool> held(elements.size() - first, false);
  held[0] = true;
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = first + 1; i < elements.size(); ++i) {
      const FrameElement& element = elements[i];
      if (held[i - first] || element.control->kind() != scene::Kind::label || !element.look.visible) continue;
      if (!overlaps(element.box, place)) continue;
      place = bounding(place, element.box);
      held[i - first] = true;
      grew = true;
    }
  }
  if (place.empty()) return std::nullopt;
  std::vector<ElementLook> drawn;
  for (std::size_t i = first; i < elements.size(); ++i)
    if (held[i - first]) {
      ElementLook look = elements[i].look;
      look.rect.x -= place.x;
      look.rect.y -= place.y;
      drawn.push_back(std::move(look));
    }
  return Plan{.place = place, .first = first, .held = std::move(held), .drawn = std::move(drawn)};
}

bool BackgroundLayer::serves(const Plan& plan) const {
  return texture_ && place_.w == plan.place.w && place_.h == plan.place.h && drawn_ == plan.drawn;
}

// The Earth is blended over the blue field on every frame otherwise, and
// blending costs several times what a plain copy does, for every pixel of
// every region drawn.
bool BackgroundLayer::update(const FrameElements& elements, scene::Color field, ElementPainter& painter,
                             PictureCache& pictures) {
  std::optional<Plan> planned = plan(elements);
  if (!planned) {
    let_go();
    return false;
  }
  if (serves(*planned)) {
    place_ = planned->place;
    first_ = planned->first;
    held_ = std::move(planned->held);
    return true;
  }

  let_go();
  const FrameElement& image = elements[planned->first];
  const Rect place = planned->place;
  // An image that changed its size since the last frame may well change it
  // again in the next, as the Earth narrows frame by frame once the game is
  // won: it is drawn straight into the frame until it keeps its size. The
  // first frame makes its background at once, before the sound's decoders
  // start and take their memory.
  if (image_size_at_last_frame_ && *image_size_at_last_frame_ != std::pair{image.box.w, image.box.h})
    return false;
  // Stretched before the texture becomes the target: the copy serves only
  // for this, and goes once the background holds it.
  pictures.stretched(image.key, image.look.picture, image.box.w, image.box.h);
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
  SDL_SetRenderDrawColor(renderer_, field.red, field.green, field.blue, 255);
  SDL_RenderClear(renderer_);
  const DrawTarget into{.renderer = renderer_, .origin = {place.x, place.y}};
  for (std::size_t i = elements.size(); i-- > planned->first;)
    if (planned->held[i - planned->first]) painter.paint_label_or_image(into, elements[i]);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  pictures.forget(image.key);
  texture_ = std::move(texture);
  place_ = place;
  first_ = planned->first;
  held_ = std::move(planned->held);
  drawn_ = std::move(planned->drawn);
  return true;
}

void BackgroundLayer::paint(const DrawTarget& target, const Rect& area) const {
  const SDL_Rect place = target.placed(place_);
  fill_around(target.renderer, sdl_rect(area), place);
  copy_unscaled(target, texture_.get(), place);
}

void BackgroundLayer::finish_frame(const FrameElements& elements) {
  const std::optional<std::size_t> image = back_most_image(elements);
  image_size_at_last_frame_ =
      image ? std::pair{elements[*image].box.w, elements[*image].box.h} : std::pair{0, 0};
}

void BackgroundLayer::let_go() {
  texture_.reset();
  place_ = {};
  first_ = 0;
  held_.clear();
  drawn_.clear();
}

} // namespace platform
