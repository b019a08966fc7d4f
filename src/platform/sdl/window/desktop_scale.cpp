// SPDX-License-Identifier: MIT
// Gathers what an X11 desktop says about its scale for choose_scale: the
// GDK_SCALE variable, the XSETTINGS manager's property, the resource
// database, the work area and the window manager's frame. Whatever is
// missing or gone stays unsaid; nothing here ends the game.
#include "platform/sdl/window/desktop_scale.h"

#include "platform/desktop/scale_choice.h"
#include "platform/sdl/window/x11_window.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace platform::sdl {

namespace {

// Other clients own what is read here: the settings manager may quit, and
// its window with it, between two requests. The server answers such requests
// with errors, which must not reach the handler that ends the game. While
// this stands, they are ignored: each request tells its failure by what it
// returns.
class XErrorsIgnored {
public:
  explicit XErrorsIgnored(Display* display) : display_(display) {
    XSync(display_, False); // earlier requests' errors go to the handler they were made under
    earlier_ = XSetErrorHandler(ignore);
  }
  ~XErrorsIgnored() {
    XSync(display_, False);
    XSetErrorHandler(earlier_);
  }
  XErrorsIgnored(const XErrorsIgnored&) = delete;
  XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

private:
  static int ignore(Display*, XErrorEvent*) { return 0; }
  Display* display_;
  XErrorHandler earlier_ = nullptr;
};

struct XFreeDeleter {
  void operator()(unsigned char* data) const { XFree(data); }
};

struct Property {
  std::unique_ptr<unsigned char, XFreeDeleter> data;
  unsigned long items = 0; // bytes for format 8, longs for format 32
};

// The property's whole value in the given format, or nothing when the window
// or the property is absent or of another type or format.
std::optional<Property> read_property(Display* display, Window window, Atom name, Atom type, int format) {
  // A settings property is a few kilobytes; one far larger is cut, which its
  // reader then finds malformed. The length counts 4-byte units.
  constexpr long most = 1 << 20;
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, name, 0, most, False, type, &actual_type, &actual_format, &items,
                         &after, &data) != Success)
    return std::nullopt;
  Property property{std::unique_ptr<unsigned char, XFreeDeleter>(data), items};
  if (!data || actual_type != type || actual_format != format) return std::nullopt;
  return property;
}

Atom atom(Display* display, const std::string& name) {
  return XInternAtom(display, name.c_str(), False);
}

std::optional<std::vector<std::uint8_t>> xsettings(Display* display, int screen) {
  const Window manager = XGetSelectionOwner(display, atom(display, "_XSETTINGS_S" + std::to_string(screen)));
  if (manager == None) return std::nullopt;
  const Atom settings = atom(display, "_XSETTINGS_SETTINGS");
  const auto property = read_property(display, manager, settings, settings, 8);
  if (!property) return std::nullopt;
  const std::uint8_t* bytes = property->data.get();
  return std::vector<std::uint8_t>(bytes, bytes + property->items);
}

bool window_manager_supports(Display* display, Window root, Atom feature) {
  const auto supported = read_property(display, root, atom(display, "_NET_SUPPORTED"), XA_ATOM, 32);
  if (!supported) return false;
  // Format 32 items arrive as longs, whatever their size.
  const auto* atoms = reinterpret_cast<const Atom*>(supported->data.get());
  for (unsigned long i = 0; i < supported->items; ++i)
    if (atoms[i] == feature) return true;
  return false;
}

std::optional<FrameExtents> frame_extents_now(Display* display, Window window) {
  const auto extents = read_property(display, window, atom(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL, 32);
  if (!extents || extents->items != 4) return std::nullopt;
  const auto* sides = reinterpret_cast<const unsigned long*>(extents->data.get());
  // X coordinates have 16 bits; a larger frame is nonsense.
  for (int i = 0; i < 4; ++i)
    if (sides[i] > 0xffff) return std::nullopt;
  return FrameExtents{.left = static_cast<int>(sides[0]),
                      .right = static_cast<int>(sides[1]),
                      .top = static_cast<int>(sides[2]),
                      .bottom = static_cast<int>(sides[3])};
}

// The frame that the window manager will put around the window, which is not
// mapped yet. Managers that offer it answer the request by setting the
// window's _NET_FRAME_EXTENTS; the property is watched for a short while
// rather than waiting for the event, which is SDL's to take.
std::optional<FrameExtents> frame_extents(Display* display, Window root, Window window) {
  const Atom request = atom(display, "_NET_REQUEST_FRAME_EXTENTS");
  if (!window_manager_supports(display, root, request)) return std::nullopt;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  using Clock = std::chrono::steady_clock;
  const auto give_up = Clock::now() + std::chrono::milliseconds(100);
  for (;;) {
    if (auto extents = frame_extents_now(display, window)) return extents;
    if (Clock::now() >= give_up) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The work area of the window's display where the window manager offers one
// (SDL reads _NET_WORKAREA), else the whole display.
std::optional<scene::PixelSize> usable_area(SDL_Window* window) {
  const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0)
    return scene::PixelSize{area.w, area.h};
  if (SDL_GetDisplayBounds(display, &area) == 0 && area.w > 0 && area.h > 0)
    return scene::PixelSize{area.w, area.h};
  return std::nullopt;
}

} // namespace

double x11_desktop_scale(SDL_Window* window, int width_px, int height_px) {
  const X11Window x11 = x11_of(window);
  if (!x11.display) return 1.0;
  DesktopScaleSources desktop;
  if (const char* gdk_scale = std::getenv("GDK_SCALE")) desktop.gdk_scale = gdk_scale;
  // The resources as the display held them when SDL connected, as every
  // other client of the session reads them.
  if (const char* resources = XResourceManagerString(x11.display)) desktop.resources = resources;
  desktop.usable = usable_area(window);
  {
    const XErrorsIgnored errors_ignored(x11.display);
    XWindowAttributes attributes;
    const bool known = XGetWindowAttributes(x11.display, x11.window, &attributes) != 0;
    const int screen = known ? XScreenNumberOfScreen(attributes.screen) : DefaultScreen(x11.display);
    desktop.xsettings = xsettings(x11.display, screen);
    desktop.frame = frame_extents(x11.display, RootWindow(x11.display, screen), x11.window);
  }
  return choose_scale(desktop, {width_px, height_px});
}

} // namespace platform::sdl
