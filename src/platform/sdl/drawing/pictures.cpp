// SPDX-License-Identifier: MIT
#include "platform/sdl/drawing/pictures.h"

#include "platform/desktop/picture_set.h"
#include "platform/files/read_file.h"

#include <SDL_image.h>
#include <cstdio>

namespace platform::sdl {

namespace {

// A GIF ends with its trailer byte. SDL_image decodes a cut-off file without
// complaint, showing part of the picture; such a file is refused instead.
bool is_complete_gif(const std::vector<std::uint8_t>& bytes) {
  return !bytes.empty() && bytes.back() == 0x3B;
}

} // namespace

// Each picture of the design gets its entry now, so every file is read and checked before any is
// decoded; the pointers kept in in_order_ stay valid because std::map never moves its nodes when
// more are added. A picture listed twice yields the same entry twice, and run_once makes the
// second visit do nothing.
PictureStore::PictureStore(std::filesystem::path data_directory, std::span<const scene::Picture> pictures,
                           double scale)
    : data_directory_(std::move(data_directory)), scale_(scale) {
  for (const scene::Picture picture : pictures)
    in_order_.push_back(&entry(picture));
}

void PictureStore::decode_the_rest() {
  // A second call does nothing while the thread runs. stopping_ is checked between pictures only,
  // so the destructor waits for the one in progress; decoder_ is the last member, so it is joined
  // before pictures_ goes.
  if (decoder_.joinable()) return;
  decoder_ = std::jthread([this] {
    for (Entry* picture : in_order_)
      if (!stopping_) run_once(*picture);
  });
}

PictureStore::~PictureStore() {
  stopping_ = true;
}

SDL_Surface* PictureStore::decoded(scene::Picture picture) {
  // An empty picture makes no entry; a picture outside the design gets one here, read at once and
  // decoded on this thread.
  return picture.empty() ? nullptr : settled(entry(picture));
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
    // The future stays valid until settled takes its result, which is how settled tells a picture
    // not yet taken from one already held.
    made.decoding = made.decode.get_future();
  }
  return made;
}

void PictureStore::run_once(Entry& entry) {
  // Only the thread that turns claimed from false to true runs the task; any other waits on the
  // future in settled.
  if (!entry.claimed.exchange(true)) entry.decode();
}

SDL_Surface* PictureStore::settled(Entry& entry) {
  if (entry.decoding.valid()) { // not yet taken
    run_once(entry);
    // get() leaves the future invalid, so later calls return the held surface without waiting.
    entry.decoded = entry.decoding.get();
  }
  return entry.decoded.get();
}

void PictureStore::read(Entry& entry, scene::Picture picture) {
  const std::string file = picture_file_at(picture, scale_);
  // When the scale's set has its own file, that file is tried quietly first; only if it cannot be
  // read or is damaged does the designed file serve, reported if missing.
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
  // The bytes go once decoded, so the file's copy is held no longer than the picture needs it.
  entry.bytes.reset();
  // A set file that read but failed to decode falls back to the designed file here, on the
  // decoding thread.
  if (!decoded && entry.from_set) {
    tell_set_incomplete(entry.path);
    const std::filesystem::path designed = data_directory_ / picture;
    if (const auto bytes = checked_bytes(designed, true)) decoded = decoded_from(*bytes, designed);
  }
  return decoded;
}

void PictureStore::tell_set_incomplete(const std::filesystem::path& file) {
  // The exchange keeps the message to one, even when both threads find a broken set file.
  if (!told_set_incomplete_.exchange(true))
    std::fprintf(stderr,
                 "pyonk: the pictures for this display's scale are incomplete (%s cannot be loaded); "
                 "the designed pictures are drawn stretched instead\n",
                 file.c_str());
}

std::optional<std::vector<std::uint8_t>> PictureStore::checked_bytes(const std::filesystem::path& path,
                                                                     bool report_missing) {
  auto bytes = read_file(path);
  // A file that could not be read is reported only when asked; a damaged one always is, and then
  // counts as unreadable.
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
  // The stream is closed by the load call; the bytes must last only for that call.
  SurfacePtr decoded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!decoded) std::fprintf(stderr, "pyonk: cannot load the picture %s: %s\n", path.c_str(), IMG_GetError());
  return decoded;
}

} // namespace platform::sdl
