// SPDX-License-Identifier: MIT
// The window's pictures, read and decoded from the data directory: a picture
// is decoded on the thread that first asks for it, and the rest on a thread
// of their own once the host says so, in the order the design lists them.
// The first frame waits only for the pictures it draws; the host starts the
// rest once the tunes are loaded, so that the two do not take their memory
// at once, and the win does not wait for the shining Earth's file. A picture
// that is missing or unreadable is reported once on stderr and then simply
// not drawn. Each is kept as its file holds it, a paletted image a quarter
// the size of a texture; the renderer makes its textures from it (see
// PictureCache). Nothing here depends on a renderer.
//
// On a denser display the pictures come from the set drawn for its scale,
// kept beside the designed ones (picture_set.h). Only that set is loaded.
// Where its file is missing or unreadable, the designed picture serves,
// stretched, and stderr says once that the set is incomplete.
#pragma once

#include "platform/sdl/sdl_ptr.h"
#include "scene/look.h"

#include <SDL.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace platform::sdl {

class PictureStore {
public:
  // Knows every picture of the window's design, in the set for the scale
  // that the window is drawn at; decodes none yet.
  PictureStore(std::filesystem::path data_directory, std::span<const scene::Picture> pictures, double scale);
  // Decodes the design's pictures not yet asked for on a thread of its own.
  void decode_the_rest();
  // Waits for the picture being decoded, and decodes no more.
  ~PictureStore();
  PictureStore(const PictureStore&) = delete;
  PictureStore& operator=(const PictureStore&) = delete;

  // The picture as its file holds it, decoded now unless it has been:
  // null for no picture and for a picture that could not be loaded.
  SDL_Surface* decoded(scene::Picture picture);

private:
  struct Entry {
    // The file that serves the picture, read and checked when the entry is
    // made, until it is decoded; none when it could not be read.
    std::filesystem::path path;
    std::optional<std::vector<std::uint8_t>> bytes;
    bool from_set = false; // the file is the set's, and the designed one may serve instead
    // Decodes the picture, on whichever thread claims it first.
    std::packaged_task<SurfacePtr()> decode;
    std::atomic<bool> claimed = false;
    std::future<SurfacePtr> decoding;
    SurfacePtr decoded; // null once a load failed
  };

  Entry& entry(scene::Picture picture);
  static void run_once(Entry& entry);
  SDL_Surface* settled(Entry& entry);
  void read(Entry& entry, scene::Picture picture);
  SurfacePtr decode(Entry& entry, scene::Picture picture);
  void tell_set_incomplete(const std::filesystem::path& file);
  static std::optional<std::vector<std::uint8_t>> checked_bytes(const std::filesystem::path& path,
                                                                bool report_missing);
  static SurfacePtr decoded_from(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path);

  std::filesystem::path data_directory_;
  double scale_;
  std::atomic<bool> told_set_incomplete_ = false;
  std::map<std::string, Entry, std::less<>> pictures_;
  std::vector<Entry*> in_order_; // the design's pictures
  std::atomic<bool> stopping_ = false;
  std::jthread decoder_; // last: it stops before what it decodes into goes
};

} // namespace platform::sdl
