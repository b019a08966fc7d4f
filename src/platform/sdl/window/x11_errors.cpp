// SPDX-License-Identifier: MIT
#include "platform/sdl/window/x11_errors.h"

#include "platform/sdl/window/x11_window.h"

#include <X11/Xproto.h>
#include <unistd.h>

namespace platform::sdl {

namespace {

XErrorHandler xlib_error_handler = nullptr;

// The X window that is the game's while it lasts, or 0.
Window watched_window = 0;

// Only async-signal-safe calls: the handlers may run anywhere inside Xlib,
// and nothing that is left to clean up may talk to the server again.
[[noreturn]] void end_with(const char* message, std::size_t length) {
  [[maybe_unused]] const auto written = write(STDERR_FILENO, message, length);
  _exit(1);
}

int on_display_lost(Display*) {
  static constexpr char message[] = "pyonk: the connection to the display was lost\n";
  end_with(message, sizeof message - 1);
}

// The server names the game's window as unknown only once it is gone, and
// the game had not destroyed it.
bool window_was_destroyed_from_outside(const XErrorEvent& error) {
  return (error.error_code == BadWindow || error.error_code == BadDrawable) && watched_window != 0 &&
         error.resourceid == watched_window;
}

int on_request_failed(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  if (window_was_destroyed_from_outside(*error)) {
    static constexpr char message[] = "pyonk: the window was closed from outside\n";
    end_with(message, sizeof message - 1);
  }
  return xlib_error_handler ? xlib_error_handler(display, error) : 0;
}

} // namespace

void handle_display_errors() {
  XSetIOErrorHandler(on_display_lost);
  const XErrorHandler earlier = XSetErrorHandler(on_request_failed);
  if (earlier != on_request_failed) xlib_error_handler = earlier;
}

void watch_for_outside_close(SDL_Window* window) {
  watched_window = window ? x11_of(window).window : 0;
}

} // namespace platform::sdl
