/*
 * Installs Xlib handlers: a lost display ends the process at once, a BadWindow answer to
 * X_SendEvent is dropped, and other request errors go to the handler installed before.
 */
#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <unistd.h>

namespace platform {

namespace {

XErrorHandler xlib_error_handler = nullptr;

int on_display_lost(Display*) {
  static constexpr char message[] = "pyonk: the connection to the display was lost\n";
  // Only async-signal-safe calls: the handler may run anywhere inside Xlib.
  [[maybe_unused]] const auto written = write(STDERR_FILENO, message, sizeof message - 1);
  _exit(1);
}

int on_request_failed(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return xlib_error_handler ? xlib_error_handler(display, error) : 0;
}

} // namespace

void handle_display_errors() {
  XSetIOErrorHandler(on_display_lost);
  const XErrorHandler earlier = XSetErrorHandler(on_request_failed);
  // Skipping on_request_failed itself keeps a second call from making it forward to itself without
  // end.
  if (earlier != on_request_failed) xlib_error_handler = earlier;
}

} // namespace platform
