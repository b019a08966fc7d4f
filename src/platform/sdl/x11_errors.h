// How the game answers errors on its connections to an X server. Installed
// before SDL opens the display, so that SDL's own handler passes errors on to
// these and puts them back when it closes the display. On other video
// drivers they are never called.
#pragma once

namespace platform {

// When the X server goes away, Xlib's own handler prints a line and calls
// exit(), whose clean-up may talk to the dead server again. The game instead
// says so in one line and ends at once with exit code 1.
//
// SDL wakes its own waiting loop with a message that it sends to the window
// over a second connection. When the window is destroyed while that message
// is on its way, as when the game closes, the server answers BadWindow, and
// Xlib's default handler would end a clean exit with code 1. That one error is
// ignored; every other error still goes to Xlib's handler.
void handle_display_errors();

} // namespace platform
