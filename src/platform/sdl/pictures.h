// SPDX-License-Identifier: MIT
// The window's pictures, decoded from the data directory when the store is
// made. A picture that is missing or unreadable is reported once on stderr and
// then simply not drawn. Each is kept as its file holds it, a paletted image a
// quarter the size of a texture; its texture is made when it is first asked
// for, and let go once the frames no longer ask for it (what the window shows
// of a picture is kept stretched to its image's size by the renderer).
//
// On a denser display the pictures come from the set drawn for it, kept
// beside the designed ones: <stem>@2x.gif for a scale above 1 up to 2,
// <stem>@3x.gif above 2. Only that set is loaded. Where its file is missing
// or unreadable, the designed picture serves, stretched, and stderr says once
// that the set is incomplete.
#pragma once

#include "platform/sdl/sdl_ptr.h"
#include "scene/look.h"

#include <SDL.h>
#include <filesystem>
#include <map>
#include <span>
#include <string>

namespace platform {

// The file that holds a picture at a scale: "earth.gif" at 2 is
// "earth@2x.gif"; at 1 and below, the picture's own file.
std::string picture_file_at(scene::Picture picture, double scale);

class PictureStore {
public:
  // Loads every picture of the window's design at once, in the set for the
  // scale that the window is drawn at.
  PictureStore(SDL_Renderer* renderer, std::filesystem::path data_directory,
               std::span<const scene::Picture> pictures, double scale);

  // Null for no picture and for a picture that could not be loaded.
  SDL_Texture* texture(scene::Picture picture);

  // Lets go of the textures that were not asked for since the last call: the
  // renderer calls it after each frame.
  void release_unused();

  // Whether the picture's texture is held now.
  bool holds_texture(scene::Picture picture) const;

private:
  struct Entry {
    SurfacePtr decoded; // null once a load failed
    TexturePtr texture;
    bool asked = false;
  };

  Entry& entry(scene::Picture picture);
  SurfacePtr load(const std::filesystem::path& path, bool report_missing);

  SDL_Renderer* renderer_;
  std::filesystem::path data_directory_;
  double scale_;
  bool told_set_incomplete_ = false;
  std::map<std::string, Entry, std::less<>> pictures_;
};

} // namespace platform
