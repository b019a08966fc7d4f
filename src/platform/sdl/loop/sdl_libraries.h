// SPDX-License-Identifier: MIT
// SDL's video and SDL_image, up for as long as one object lives. The host
// holds it as its first member, so that everything made with SDL goes before
// SDL itself does.
#pragma once

#include <optional>
#include <string>

namespace platform::sdl {

class SdlLibraries {
public:
  // Brings up SDL's video and SDL_image; nothing, with SDL's reason in
  // error, when the display cannot be opened.
  static std::optional<SdlLibraries> start(std::string& error);
  ~SdlLibraries();
  SdlLibraries(SdlLibraries&& other) noexcept;
  SdlLibraries& operator=(SdlLibraries&&) = delete;
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

private:
  SdlLibraries() = default;
  bool up_ = true; // false once moved from
};

} // namespace platform::sdl
