// SPDX-License-Identifier: MIT
// The window's pictures as textures, loaded from the data directory when the
// store is made. A picture that is missing or unreadable is reported once on stderr and
// then simply not drawn.
#pragma once

#include "platform/sdl/sdl_ptr.h"
#include "scene/look.h"

#include <SDL.h>
#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace platform {

class PictureStore {
public:
  // Loads every picture of the window's design at once.
  PictureStore(SDL_Renderer* renderer, std::filesystem::path data_directory,
               std::span<const scene::Picture> pictures);

  // Null for no picture and for a picture that could not be loaded.
  SDL_Texture* texture(scene::Picture picture);

private:
  SDL_Renderer* renderer_;
  std::filesystem::path data_directory_;
  std::map<std::string, TexturePtr, std::less<>> textures_; // null once a load failed
};

} // namespace platform
