// SPDX-License-Identifier: MIT
#include "platform/sdl/drawing/picture_cache.h"

#include <array>
#include <cstddef>
#include <utility>

namespace platform::sdl {
namespace {

// SDL's own conversion of a paletted picture with a transparent colour goes
// through a general blit and costs several times this table: the win would
// wait for it. The pixels come out as SDL's would: the transparent colour
// keeps its red, green and blue under an alpha of 0, which matters where a
// smooth stretch mixes it into its neighbours.
TexturePtr texture_of(SDL_Renderer* renderer, SDL_Surface* decoded) {
  const SDL_Palette* palette = decoded->format->palette;
  if (decoded->format->format != SDL_PIXELFORMAT_INDEX8 || !palette)
    return TexturePtr(SDL_CreateTextureFromSurface(renderer, decoded));
  Uint32 key = 0;
  const bool keyed = SDL_GetColorKey(decoded, &key) == 0;
  std::array<Uint32, 256> argb{}; // an index beyond the palette is transparent
  for (int i = 0; i < palette->ncolors && i < 256; ++i) {
    const SDL_Color colour = palette->colors[i];
    const Uint32 alpha = keyed && key == static_cast<Uint32>(i) ? 0 : colour.a;
    argb[static_cast<std::size_t>(i)] =
        alpha << 24 | Uint32{colour.r} << 16 | Uint32{colour.g} << 8 | colour.b;
  }
  TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       decoded->w, decoded->h));
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  for (int y = 0; y < decoded->h; ++y) {
    const auto* from =
        static_cast<const Uint8*>(decoded->pixels) + static_cast<std::ptrdiff_t>(y) * decoded->pitch;
    auto* to =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    for (int x = 0; x < decoded->w; ++x)
      to[x] = argb[from[x]];
  }
  SDL_UnlockTexture(texture.get());
  return texture;
}

} // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, PictureStore& store)
    : renderer_(renderer), store_(store) {}

// Stretching the Earth picture over the window's width on every frame
// would cost more than all the rest of the frame; a copy at the image's size
// costs a fraction, and copies unscaled, so a frame clipped to a region
// gives exactly the pixels of a whole one.
SDL_Texture* PictureCache::stretched(const ElementKey& image, scene::Picture picture, int width_px,
                                     int height_px) {
  Stretched& kept = stretched_[image];
  if (kept.picture == picture && kept.width_px == width_px && kept.height_px == height_px)
    return kept.texture.get();
  kept = Stretched{.picture = picture, .width_px = width_px, .height_px = height_px};
  stretched_this_frame_ = true;
  SDL_Texture* source = picture_texture(picture);
  if (!source || width_px <= 0 || height_px <= 0) return nullptr;
  TexturePtr texture(
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_px, height_px));
  if (!texture) return nullptr;

  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode draw_blend = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(renderer_, &draw_blend);
  SDL_SetRenderTarget(renderer_, texture.get());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // The picture's own alpha is copied as it is, to be blended when drawn.
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, source, nullptr, nullptr);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, draw_blend);

  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  kept.texture = std::move(texture);
  return kept.texture.get();
}

SDL_Texture* PictureCache::picture_texture(scene::Picture picture) {
  if (picture.empty()) return nullptr;
  const auto held = pictures_.find(picture);
  if (held != pictures_.end() && held->second) return held->second.get();
  SDL_Surface* decoded = store_.decoded(picture);
  if (!decoded) return nullptr;
  TexturePtr texture = texture_of(renderer_, decoded);
  if (!texture) return nullptr;
  // The pictures are stretched to their images' sizes: filter them smoothly.
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return (pictures_[std::string(picture)] = std::move(texture)).get();
}

void PictureCache::forget(const ElementKey& image) {
  stretched_.erase(image);
}

void PictureCache::finish_frame() {
  if (!(stretched_this_frame_ && stretched_last_frame_)) pictures_.clear();
  stretched_last_frame_ = std::exchange(stretched_this_frame_, false);
}

bool PictureCache::holds_texture(scene::Picture picture) const {
  const auto held = pictures_.find(picture);
  return held != pictures_.end() && held->second;
}

} // namespace platform::sdl
