// SPDX-License-Identifier: MIT
#include "platform/posix/session_bus.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

void keep_the_session_bus_from_autolaunching() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return;
  // The per-user bus that systemd sessions provide, which libdbus finds by itself.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) return;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace platform
