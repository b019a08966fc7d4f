// SPDX-License-Identifier: MIT
// How the game answers errors on its connections to an X server. Installed
// before SDL opens the display, so that SDL's own handler passes errors on to
// these and puts them back when it closes the display. On other video
// drivers they are never called.
#pragma once

struct SDL_Window;

namespace platform::sdl {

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

// Another client may destroy the game's window, as `xdotool windowclose`
// does. SDL does not watch for that: the server answers its next request on
// the window with BadWindow or BadDrawable, which Xlib's handler reports in
// five lines; which request comes first depends on what the game was doing.
// While a window is watched, the game instead says in one line that it was
// closed from outside and ends at once with exit code 1. Call it with the
// window as it stays, after the renderer is made, and with nullptr before
// the game destroys the window itself.
void watch_for_outside_close(SDL_Window* window);

} // namespace platform::sdl
