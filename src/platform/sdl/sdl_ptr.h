// SPDX-License-Identifier: MIT
// Owning pointers for SDL objects.
#pragma once

#include <SDL.h>
#include <memory>

namespace platform::sdl {

// Lets a TexturePtr destroy its texture through SDL when it is reset or goes out of scope;
// unique_ptr skips it for null.
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// Frees the surface through SDL when a SurfacePtr lets go of it.
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace platform::sdl
