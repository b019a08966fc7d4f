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
  // Everything is decoded at start-up: a broken file is reported at once, and
  // the win does not wait for the shining Earth's file.
  for (const scene::Picture picture : pictures)
    entry(picture);
}

SDL_Texture* PictureStore::texture(scene::Picture picture) {
  if (picture.empty()) return nullptr;
  Entry& known = entry(picture);
  known.asked = true;
  if (known.texture || !known.decoded) return known.texture.get();
  known.texture.reset(SDL_CreateTextureFromSurface(renderer_, known.decoded.get()));
  if (known.texture) {
    // The pictures are stretched to their images' sizes: filter them smoothly.
    SDL_SetTextureScaleMode(known.texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(known.texture.get(), SDL_BLENDMODE_BLEND);
  }
  return known.texture.get();
}

void PictureStore::release_unused() {
  for (auto& [name, known] : pictures_) {
    if (!known.asked) known.texture.reset();
    known.asked = false;
  }
}

bool PictureStore::holds_texture(scene::Picture picture) const {
  const auto known = pictures_.find(picture);
  return known != pictures_.end() && known->second.texture;
}

PictureStore::Entry& PictureStore::entry(scene::Picture picture) {
  if (const auto known = pictures_.find(picture); known != pictures_.end()) return known->second;

  const std::string file = picture_file_at(picture, scale_);
  SurfacePtr decoded;
  if (file != picture) {
    decoded = load(data_directory_ / file, false);
    if (!decoded && !told_set_incomplete_) {
      std::fprintf(stderr,
                   "pyonk: the pictures for this display's scale are incomplete (%s cannot be loaded); "
                   "the designed pictures are drawn stretched instead\n",
                   (data_directory_ / file).c_str());
      told_set_incomplete_ = true;
    }
  }
  if (!decoded) decoded = load(data_directory_ / picture, true);
  return pictures_
      .emplace(std::string(picture), Entry{.decoded = std::move(decoded), .texture = nullptr, .asked = false})
      .first->second;
}

SurfacePtr PictureStore::load(const std::filesystem::path& path, bool report_missing) {
  const auto bytes = read_file(path);
  SurfacePtr decoded;
  if (!bytes) {
    if (report_missing) std::fprintf(stderr, "pyonk: cannot read the picture %s\n", path.c_str());
  } else if (!is_complete_gif(*bytes)) {
    std::fprintf(stderr, "pyonk: the picture %s is damaged or cut off\n", path.c_str());
  } else if (decoded.reset(
                 IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
             !decoded) {
    std::fprintf(stderr, "pyonk: cannot load the picture %s: %s\n", path.c_str(), IMG_GetError());
  }
  return decoded;
}

} // namespace platform
