// SPDX-License-Identifier: MIT
// The window's pictures, read and decoded from the data directory on a
// thread of their own from the moment the store is made, in the order the
// design lists them; a picture asked for before its turn is decoded at once
// on the asking thread. So the first frame waits only for the pictures it
// draws, and the win does not wait for the shining Earth's file. A picture
// that is missing or unreadable is reported once on stderr and then simply
// not drawn. Each is kept as its file holds it, a paletted image a quarter
// the size of a texture; its texture is made when it is asked for, and let go
// when the renderer says (what the window shows of a picture is kept
// stretched to its image's size by the renderer).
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
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <span>
#include <string>
#include <thread>

namespace platform {

// The file that holds a picture at a scale: "earth.gif" at 2 is
// "earth@2x.gif"; at 1 and below, the picture's own file.
std::string picture_file_at(scene::Picture picture, double scale);

class PictureStore {
public:
  // Starts decoding every picture of the window's design, in the set for the
  // scale that the window is drawn at.
  PictureStore(SDL_Renderer* renderer, std::filesystem::path data_directory,
               std::span<const scene::Picture> pictures, double scale);
  // Waits for the picture being decoded, and decodes no more.
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // Null for no picture and for a picture that could not be loaded.
  SDL_Texture* texture(scene::Picture picture);

  // Lets go of every texture: they are made again when next asked for.
  void release_textures();

  // Whether the picture's texture is held now.
  bool holds_texture(scene::Picture picture) const;

private:
  struct Entry {
    // Decodes the picture, on whichever thread claims it first.
    std::packaged_task<SurfacePtr()> decode;
    std::atomic<bool> claimed = false;
    std::future<SurfacePtr> decoding;
    SurfacePtr decoded; // null once a load failed
    bool waited = false;
    TexturePtr texture;
  };

  Entry& entry(scene::Picture picture);
  static void run_once(Entry& entry);
  SDL_Surface* decoded(Entry& entry);
  SurfacePtr decode(scene::Picture picture);
  SurfacePtr load(const std::filesystem::path& path, bool report_missing);

  SDL_Renderer* renderer_;
  std::filesystem::path data_directory_;
  double scale_;
  std::atomic<bool> told_set_incomplete_ = false;
  std::map<std::string, Entry, std::less<>> pictures_;
  std::atomic<bool> stopping_ = false;
  std::jthread decoder_; // last: it stops before what it decodes into goes
};

} // namespace platform
