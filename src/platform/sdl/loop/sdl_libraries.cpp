// SPDX-License-Identifier: MIT
#include "platform/sdl/loop/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <utility>

namespace platform::sdl {

// Success rests on SDL_Init alone; PNG support is brought up only once video has started.
std::optional<SdlLibraries> SdlLibraries::start(std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return std::nullopt;
  }
  IMG_Init(IMG_INIT_PNG);
  return SdlLibraries();
}

// The moved-from object gives up its quitting, so only one object shuts SDL down.
SdlLibraries::SdlLibraries(SdlLibraries&& other) noexcept : up_(std::exchange(other.up_, false)) {}

SdlLibraries::~SdlLibraries() {
  if (!up_) return;
  IMG_Quit();
  SDL_Quit();
}

} // namespace platform::sdl
