// SPDX-License-Identifier: MIT
#include "platform/sdl/pictures.h"

#include "platform/read_file.h"

#include <SDL_image.h>
#include <cstdio>

namespace platform {

namespace {

// A GIF ends with its trailer byte. SDL_image decodes a cut-off file without
// complaint, showing part of the picture; such a file is refused instead.
bool is_complete_gif(const std::vector<std::uint8_t>& bytes) {
  return !bytes.empty() && bytes.back() == 0x3B;
}

} // namespace

std::string picture_file_at(scene::Picture picture, double scale) {
  const char* set = scale > 2 ? "@3x" : scale > 1 ? "@2x" : "";
  if (!*set) return std::string(picture);
  const std::size_t dot = picture.rfind('.');
  const std::string_view stem = picture.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : picture.substr(dot);
  return std::string(stem) + set + std::string(extension);
}

PictureStore::PictureStore(SDL_Renderer* renderer, std::filesystem::path data_directory,
                           std::span<const scene::Picture> pictures, double scale)
    : renderer_(renderer), data_directory_(std::move(data_directory)), scale_(scale) {
  // Everything is loaded at start-up: a broken file is reported at once, and
  // the win does not wait for the shining Earth to load.
  for (const scene::Picture picture : pictures)
    texture(picture);
}

SDL_Texture* PictureStore::texture(scene::Picture picture) {
  if (picture.empty()) return nullptr;
  if (const auto known = textures_.find(picture); known != textures_.end()) return known->second.get();

  const std::string file = picture_file_at(picture, scale_);
  TexturePtr texture;
  if (file != picture) {
    texture = load(data_directory_ / file, false);
    if (!texture && !told_set_incomplete_) {
      std::fprintf(stderr,
                   "pyonk: the pictures for this display's scale are incomplete (%s cannot be loaded); "
                   "the designed pictures are drawn stretched instead\n",
                   (data_directory_ / file).c_str());
      told_set_incomplete_ = true;
    }
  }
  if (!texture) texture = load(data_directory_ / picture, true);
  return textures_.emplace(std::string(picture), std::move(texture)).first->second.get();
}

TexturePtr PictureStore::load(const std::filesystem::path& path, bool report_missing) {
  const auto bytes = read_file(path);
  TexturePtr texture;
  if (!bytes) {
    if (report_missing) std::fprintf(stderr, "pyonk: cannot read the picture %s\n", path.c_str());
  } else if (!is_complete_gif(*bytes)) {
    std::fprintf(stderr, "pyonk: the picture %s is damaged or cut off\n", path.c_str());
  } else if (texture.reset(IMG_LoadTexture_RW(
                 renderer_, SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
             !texture) {
    std::fprintf(stderr, "pyonk: cannot load the picture %s: %s\n", path.c_str(), IMG_GetError());
  } else {
    // The pictures are stretched to their images' sizes: filter them smoothly.
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  }
  return texture;
}

} // namespace platform
