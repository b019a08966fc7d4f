// SPDX-License-Identifier: MIT
// The small interfaces through which the scene reaches its host. The host
// implements them for the real window; the tests implement them with a
// virtual clock, scripted seeds, a fixed-advance text measurer and recorders.
#pragma once

#include "scene/font.h"
#include "scene/geometry.h"

#include <cstdint>
#include <string_view>

namespace scene {

// Monotonic milliseconds.
class Clock {
public:
  virtual ~Clock() = default;
  virtual std::int64_t now_ms() const = 0;
};

// What the random generator is re-seeded from before every draw.
class SeedSource {
public:
  virtual ~SeedSource() = default;
  virtual std::uint64_t next_seed() = 0;
};

// The extent of a text drawn on one line in a font.
class TextMeasurer {
public:
  virtual ~TextMeasurer() = default;
  virtual PixelSize measure_line(const FontSpec& font, std::string_view text) = 0;
};

// Receives music command texts such as `play "tune.mid"`. A command
// returns at once and its result is not reported.
class MusicPort {
public:
  virtual ~MusicPort() = default;
  virtual void send(std::string_view command) = 0;
};

// The native window handle, opaque to the scene.
using WindowHandle = std::uintptr_t;

// Opens a document or web address the way the desktop does, with the
// window as the owner of anything the desktop shows. A document is named by
// its path in the host's data directory. The result is not reported.
class ShellPort {
public:
  virtual ~ShellPort() = default;
  virtual void open(WindowHandle owner, std::string_view operation, std::string_view file,
                    int show_command) = 0;
};

struct Ports {
  Clock& clock;
  SeedSource& seeds;
  TextMeasurer& text;
  MusicPort& music;
  ShellPort& shell;
  WindowHandle window_handle = 0;
};

} // namespace scene
