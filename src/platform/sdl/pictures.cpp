#include "platform/sdl/pictures.h"

#include <SDL_image.h>
#include <cstdio>

namespace platform {

std::string_view picture_file_name(scene::Picture picture) {
  switch (picture) {
  case scene::Picture::polluted_earth:
    return "polluted_earth.gif";
  case scene::Picture::shining_earth:
    return "shining_earth.gif";
  case scene::Picture::rocket:
    return "rocket.gif";
  case scene::Picture::none:
    break;
  }
  return {};
}

PictureStore::PictureStore(SDL_Renderer* renderer, std::filesystem::path data_directory)
    : renderer_(renderer), data_directory_(std::move(data_directory)) {}

SDL_Texture* PictureStore::texture(scene::Picture picture) {
  if (picture == scene::Picture::none) return nullptr;
  if (const auto known = textures_.find(picture); known != textures_.end()) return known->second.get();

  const auto path = data_directory_ / picture_file_name(picture);
  TexturePtr texture(IMG_LoadTexture(renderer_, path.c_str()));
  if (!texture) {
    std::fprintf(stderr, "pyonk: cannot load the picture %s: %s\n", path.c_str(), IMG_GetError());
  } else {
    // The pictures are stretched to their images' sizes: filter them smoothly.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  }
  return textures_.emplace(picture, std::move(texture)).first->second.get();
}

} // namespace platform
