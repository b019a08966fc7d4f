// SPDX-License-Identifier: MIT
// The scale as the game reads it from a real X server: the resources on the
// root window, a running XSETTINGS manager, GDK_SCALE, the screen's size,
// and a window manager that tells the frame or keeps silent.
#include "platform/desktop/xsettings_bytes.h"
#include "platform/sdl/window/desktop_scale.h"
#include "support/private_display.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <thread>
#include <vector>

// GoogleTest comes before Xlib, whose macros (None, Bool...) would clash
// with its names.
// clang-format off
#include <gtest/gtest.h>
#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
// clang-format on

namespace {

using Clock = std::chrono::steady_clock;

// How the frame extents are handled: none advertises nothing in _NET_SUPPORTED, answers advertises
// _NET_REQUEST_FRAME_EXTENTS and a FrameTeller answers it, and silent advertises it but no client
// ever answers, so the game's wait for the frame has to end on its own.
enum class WindowManager { none, answers, silent };

// One desktop to start a private X server with; scale_on publishes every field that is set before
// the game's window exists, and scale is what x11_desktop_scale must return for it.
struct Desktop {
  const char* what;
  const char* screen;
  const char* gdk_scale = nullptr;
  const char* resources = nullptr;                           // the root window's RESOURCE_MANAGER
  const char* xsettingsd = nullptr;                          // settings for xsettingsd to publish
  std::optional<std::vector<std::uint8_t>> own_manager = {}; // a settings property the test publishes
  WindowManager window_manager = WindowManager::none;
  // Read only when window_manager is answers, and then written as four 32-bit CARDINALs on the
  // game's window.
  long frame[4] = {}; // left, right, top, bottom, as the window manager tells them
  double scale = 1;
};

// With only_if_exists False the atom is created if the server lacks it, so every name here gets an
// id.
Atom atom(Display* display, const char* name) {
  return XInternAtom(display, name, False);
}

// Replaces the whole property with the text as 8-bit data; nothing is appended.
void set_text(Display* display, Window window, Atom property, Atom type, const std::string& text) {
  XChangeProperty(display, window, property, type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

// A window manager of the test's own that answers the one request for frame
// extents, on a connection of its own, as the game waits for the answer.
class FrameTeller {
public:
  // The lambda captures the array by copy, so the thread keeps its own four values. The
  // constructor spins until the thread has selected on the root and synced, so that a request the
  // game sends right after construction cannot arrive before anyone listens.
  explicit FrameTeller(const long (&frame)[4]) : thread_([this, frame] { answer(frame); }) {
    while (!listening_)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The thread ends after its first answer or after ten seconds, so the join is bounded.
  ~FrameTeller() { thread_.join(); }

private:
  // A client message sent to the root with SubstructureNotifyMask reaches every client that
  // selected that mask on the root, so this connection receives the game's request.
  void answer(const long (&frame)[4]) {
    Display* display = XOpenDisplay(nullptr);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    listening_ = true;
    const Atom request = atom(display, "_NET_REQUEST_FRAME_EXTENTS");
    // XPending never blocks, so the connection's descriptor is polled in 50 ms slices; that way
    // give_up is checked even while no event arrives.
    for (const auto give_up = Clock::now() + std::chrono::seconds(10); Clock::now() < give_up;) {
      if (!XPending(display)) {
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 50);
        continue;
      }
      XEvent event;
      XNextEvent(display, &event);
      // Other events, such as the game window's CreateNotify, are skipped.
      if (event.type != ClientMessage || event.xclient.message_type != request) continue;
      // The extents go on the window that asked. XSync makes sure they exist before the game reads
      // them, and the loop stops after this one answer.
      XChangeProperty(display, event.xclient.window, atom(display, "_NET_FRAME_EXTENTS"), XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(frame), 4);
      XSync(display, False);
      break;
    }
    XCloseDisplay(display);
  }

  // Declared before thread_, so it is already false when the thread starts; swapping the two would
  // let the thread start on an uninitialised flag.
  std::atomic<bool> listening_ = false;
  std::thread thread_;
};

// xsettingsd publishing the given settings until it is dropped.
class Xsettingsd {
public:
  // Writes the settings file, then forks. The child silences its output and runs xsettingsd,
  // exiting with 127 if exec fails. The parent waits up to ten seconds for _XSETTINGS_S0 to get an
  // owner, because otherwise the game could look for the settings before they are published.
  Xsettingsd(Display* display, const char* settings) {
    std::FILE* file = std::fopen(config_.c_str(), "w");
    std::fputs(settings, file);
    std::fclose(file);
    server_ = fork();
    if (server_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execlp("xsettingsd", "xsettingsd", "-c", config_.c_str(), nullptr);
      _exit(127);
    }
    const Atom selection = atom(display, "_XSETTINGS_S0");
    for (const auto give_up = Clock::now() + std::chrono::seconds(10); Clock::now() < give_up;) {
      if (XGetSelectionOwner(display, selection) != None) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "xsettingsd did not take the settings selection (is it installed?)";
  }
  // SIGTERM ends the server and waitpid reaps it before its file is removed.
  ~Xsettingsd() {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
    std::remove(config_.c_str());
  }
  Xsettingsd(const Xsettingsd&) = delete;
  Xsettingsd& operator=(const Xsettingsd&) = delete;

private:
  // Keyed by the process id, so concurrent test processes each write their own file.
  std::string config_ = "/tmp/pyonk-xsettingsd-" + std::to_string(getpid());
  pid_t server_ = 0;
};

// Returns 0 when the display, SDL or the window fails, and no case expects 0. The properties are
// synced before xsettingsd, the FrameTeller and SDL connect, so each of them sees them. Teardown
// runs in reverse order, and the private server goes last at scope end.
double scale_on(const Desktop& desktop) {
  test::PrivateDisplay server(desktop.screen);
  // The test's own connection holds what it publishes for as long as it lasts.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  const Window root = DefaultRootWindow(display);
  if (desktop.resources) set_text(display, root, XA_RESOURCE_MANAGER, XA_STRING, desktop.resources);
  if (desktop.own_manager) {
    // A 1 × 1 window stands in for a manager; it and its selection last only as long as this
    // connection.
    const Window manager = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom settings = atom(display, "_XSETTINGS_SETTINGS");
    const auto& bytes = *desktop.own_manager;
    XChangeProperty(display, manager, settings, settings, 8, PropModeReplace, bytes.data(),
                    static_cast<int>(bytes.size()));
    XSetSelectionOwner(display, atom(display, "_XSETTINGS_S0"), manager, CurrentTime);
  }
  if (desktop.window_manager != WindowManager::none) {
    const Atom supported = atom(display, "_NET_REQUEST_FRAME_EXTENTS");
    XChangeProperty(display, root, atom(display, "_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&supported), 1);
  }
  XSync(display, False);
  std::optional<Xsettingsd> xsettingsd;
  if (desktop.xsettingsd) xsettingsd.emplace(display, desktop.xsettingsd);
  std::optional<FrameTeller> frame_teller;
  if (desktop.window_manager == WindowManager::answers) frame_teller.emplace(desktop.frame);
  // Set or cleared in every case, and cleared again after the run, so no case leaks into the next.
  if (desktop.gdk_scale)
    setenv("GDK_SCALE", desktop.gdk_scale, 1);
  else
    unsetenv("GDK_SCALE");

  double scale = 0;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    // The scale is judged for this 714 × 694 window; the worked numbers below use its height.
    SDL_Window* window = SDL_CreateWindow("pyonk", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 714, 694,
                                          SDL_WINDOW_HIDDEN);
    if (window) scale = platform::sdl::x11_desktop_scale(window, 714, 694);
    SDL_DestroyWindow(window);
  }
  SDL_Quit();
  unsetenv("GDK_SCALE");
  frame_teller.reset();
  xsettingsd.reset();
  XCloseDisplay(display);
  return scale;
}

TEST(DesktopScale, ReadsTheDesktopOfARealXServer) {
  // One integer setting with its last byte cut off, so the property is truncated and the expected
  // 1.5 comes from Xft.dpi 144 / 96 alone.
  auto damaged = test::XSettingsBytes().integer("Gdk/WindowScalingFactor", 3).bytes();
  damaged.resize(damaged.size() - 1);
  // Worked heights: factor 3 gives 694 × 3 + 40 × 3 = 2202, over 2160, while 734 × 2.75 = 2018.5
  // fits. On 800 px, 734 × 1.25 = 917.5 is over and 734 fits, giving 1. On 600 px, 734 × 0.75 =
  // 550.5 fits, giving 0.75. With a told frame of 10, 1388 + 10 = 1398 fits 1400. Silent, 734 × 2
  // = 1468 is over, and 734 × 1.75 = 1284.5 fits.
  const Desktop desktops[] = {
      {.what = "Xft.dpi 192 on 3840 × 2160",
       .screen = "3840x2160x24",
       .resources = "Xft.antialias:\t1\nXft.dpi:\t192\n",
       .scale = 2},
      {.what = "xsettingsd's factor before Xft.dpi, lowered from 3 until 694 × s + 40 × s fits 2160",
       .screen = "3840x2160x24",
       .resources = "Xft.dpi:\t192\n",
       .xsettingsd = "Net/ThemeName \"Adwaita\"\nXft/DPI 294912\nGdk/WindowScalingFactor 3\n",
       .scale = 2.75},
      {.what = "GDK_SCALE before xsettingsd",
       .screen = "3840x2160x24",
       .gdk_scale = "2",
       .resources = "Xft.dpi:\t96\n",
       .xsettingsd = "Gdk/WindowScalingFactor 3\n",
       .scale = 2},
      {.what = "a damaged settings property leaving the choice to Xft.dpi",
       .screen = "3840x2160x24",
       .resources = "Xft.dpi:\t144\n",
       .own_manager = damaged,
       .scale = 1.5},
      {.what = "Xft.dpi 192 on 1280 × 800",
       .screen = "1280x800x24",
       .resources = "Xft.dpi:\t192\n",
       .scale = 1},
      {.what = "96 dpi on 800 × 600", .screen = "800x600x24", .resources = "Xft.dpi:\t96\n", .scale = 0.75},
      // 1388 px high with a frame of 10 fits 1400; with the assumed 80 it
      // does not.
      {.what = "a window manager that tells its frame",
       .screen = "1500x1400x24",
       .resources = "Xft.dpi:\t192\n",
       .window_manager = WindowManager::answers,
       .frame = {5, 5, 5, 5},
       .scale = 2},
      {.what = "a window manager that offers the frame but never tells it",
       .screen = "1500x1400x24",
       .resources = "Xft.dpi:\t192\n",
       .window_manager = WindowManager::silent,
       .scale = 1.75},
  };
  // Exact equality on doubles works because every expected scale is a multiple of 0.25 and so
  // exactly representable; each case gets its own server.
  for (const Desktop& desktop : desktops)
    EXPECT_EQ(scale_on(desktop), desktop.scale) << desktop.what;
}

} // namespace
