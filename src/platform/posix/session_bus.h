// SPDX-License-Identifier: MIT
// SDL connects to the desktop's session bus when it starts. Where the session
// has no bus, libdbus would start one by running dbus-launch: a game has no
// business spawning daemons, so it is told instead that there is none.
#pragma once

namespace platform {

// Call before SDL starts, while the program has one thread.
void keep_the_session_bus_from_autolaunching();

} // namespace platform
