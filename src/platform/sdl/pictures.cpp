// SPDX-License-Identifier: MIT
#include "platform/sdl/pictures.h"

#include "platform/read_file.h"

#include <SDL_image.h>
#include <array>
#include <cstdio>

namespace platform {

namespace {

// A GIF ends with its trailer byte. SDL_image decodes a cut-off file without
// complaint, showing part of the picture; such a file is refused instead.
bool is_complete_gif(const std::vector<std::uint8_t>& bytes) {
  return !bytes.empty() && bytes.back() == 0x3B;
}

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
  for (const scene::Picture picture : pictures)
    in_order_.push_back(&entry(picture));
}

void PictureStore::decode_the_rest() {
  if (decoder_.joinable()) return;
  decoder_ = std::jthread([this] {
    for (Entry* picture : in_order_)
      if (!stopping_) run_once(*picture);
  });
}

PictureStore::~PictureStore() {
  stopping_ = true;
}

SDL_Texture* PictureStore::texture(scene::Picture picture) {
  if (picture.empty()) return nullptr;
  Entry& known = entry(picture);
  if (known.texture || !decoded(known)) return known.texture.get();
  known.texture = texture_of(renderer_, known.decoded.get());
  if (known.texture) {
    // The pictures are stretched to their images' sizes: filter them smoothly.
    SDL_SetTextureScaleMode(known.texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(known.texture.get(), SDL_BLENDMODE_BLEND);
  }
  return known.texture.get();
}

void PictureStore::release_textures() {
  for (auto& [name, known] : pictures_)
    known.texture.reset();
}

bool PictureStore::holds_texture(scene::Picture picture) const {
  const auto known = pictures_.find(picture);
  return known != pictures_.end() && known->second.texture;
}

PictureStore::Entry& PictureStore::entry(scene::Picture picture) {
  const auto [known, added] = pictures_.try_emplace(std::string(picture));
  Entry& made = known->second;
  if (added) {
    // The file is read and checked at once, so that a broken one is named
    // at start-up; only decoding waits.
    read(made, known->first);
    // The name is the entry's own key: the caller's may not outlive the call.
    made.decode =
        std::packaged_task<SurfacePtr()>([this, &made, &name = known->first] { return decode(made, name); });
    made.decoding = made.decode.get_future();
  }
  return made;
}

void PictureStore::run_once(Entry& entry) {
  if (!entry.claimed.exchange(true)) entry.decode();
}

SDL_Surface* PictureStore::decoded(Entry& entry) {
  if (entry.decoding.valid()) { // not yet taken
    run_once(entry);
    entry.decoded = entry.decoding.get();
  }
  return entry.decoded.get();
}

void PictureStore::read(Entry& entry, scene::Picture picture) {
  const std::string file = picture_file_at(picture, scale_);
  if (file != picture) {
    entry.path = data_directory_ / file;
    entry.bytes = checked_bytes(entry.path, false);
    entry.from_set = entry.bytes.has_value();
    if (entry.from_set) return;
    tell_set_incomplete(entry.path);
  }
  entry.path = data_directory_ / picture;
  entry.bytes = checked_bytes(entry.path, true);
}

SurfacePtr PictureStore::decode(Entry& entry, scene::Picture picture) {
  SurfacePtr decoded = entry.bytes ? decoded_from(*entry.bytes, entry.path) : nullptr;
  entry.bytes.reset();
  if (!decoded && entry.from_set) {
    tell_set_incomplete(entry.path);
    const std::filesystem::path designed = data_directory_ / picture;
    if (const auto bytes = checked_bytes(designed, true)) decoded = decoded_from(*bytes, designed);
  }
  return decoded;
}

void PictureStore::tell_set_incomplete(const std::filesystem::path& file) {
  if (!told_set_incomplete_.exchange(true))
    std::fprintf(stderr,
                 "pyonk: the pictures for this display's scale are incomplete (%s cannot be loaded); "
                 "the designed pictures are drawn stretched instead\n",
                 file.c_str());
}

std::optional<std::vector<std::uint8_t>> PictureStore::checked_bytes(const std::filesystem::path& path,
                                                                     bool report_missing) {
  auto bytes = read_file(path);
  if (!bytes) {
    if (report_missing) std::fprintf(stderr, "pyonk: cannot read the picture %s\n", path.c_str());
  } else if (!is_complete_gif(*bytes)) {
    std::fprintf(stderr, "pyonk: the picture %s is damaged or cut off\n", path.c_str());
    bytes.reset();
  }
  return bytes;
}

SurfacePtr PictureStore::decoded_from(const std::vector<std::uint8_t>& bytes,
                                      const std::filesystem::path& path) {
  SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!decoded) std::fprintf(stderr, "pyonk: cannot load the picture %s: %s\n", path.c_str(), IMG_GetError());
  return decoded;
}

} // namespace platform
