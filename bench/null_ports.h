// Ports that do nothing: the music of a machine without sound, and a desktop
// that cannot open documents. The game runs unchanged with them.
#pragma once

#include "scene/ports.h"

namespace platform {

class SilentMusic final : public scene::MusicPort {
public:
  void send(std::string_view) override {}
};

class NoShell final : public scene::ShellPort {
public:
  void open(scene::WindowHandle, std::string_view, std::string_view, int) override {}
};

} // namespace platform
