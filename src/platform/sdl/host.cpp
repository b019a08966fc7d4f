#include "platform/sdl/host.h"

#include "platform/sdl/input.h"
#include "platform/sdl/x11_errors.h"
#include "platform/sdl/x11_hints.h"

#include <SDL_image.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <time.h>

namespace platform {

namespace {

constexpr int client_width_pixels = 714;
constexpr int client_height_pixels = 694;

// The desktops that this session offers, as SDL names their video drivers.
// A driver chosen in SDL_VIDEODRIVER still takes precedence.
std::string desktop_video_drivers() {
  if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen) return chosen;
  std::string drivers;
  if (const char* x11 = std::getenv("DISPLAY"); x11 && *x11) drivers = "x11";
  if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland)
    drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// The steady clock that the timers' milliseconds come from, to the nanosecond.
std::int64_t steady_now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Sleeps to an absolute time of that clock, which on Linux is CLOCK_MONOTONIC.
void sleep_until_ns(std::int64_t deadline_ns) {
  const timespec deadline{.tv_sec = static_cast<time_t>(deadline_ns / 1'000'000'000),
                          .tv_nsec = static_cast<long>(deadline_ns % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

} // namespace

std::unique_ptr<SdlHost> SdlHost::open(const std::filesystem::path& data_directory) {
  // Without a GPU, SDL's default path is OpenGL on a software rasteriser even
  // for the software renderer; drawing straight into the window's framebuffer
  // costs a fraction of that.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "pyonk");
  // The Wayland app_id, which names the desktop entry and so the icon: SDL
  // would take the executable's name.
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "pyonk", 0);
  // Only a real desktop will do: SDL would otherwise fall back to drawing
  // into memory, and the game would run unseen.
  const std::string drivers = desktop_video_drivers();
  if (drivers.empty()) {
    std::fputs(
        "pyonk: no display (DISPLAY and WAYLAND_DISPLAY are unset); start the game from a desktop session\n",
        stderr);
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  handle_display_errors();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "pyonk: cannot open the display (%s); start the game from a desktop session\n",
                 SDL_GetError());
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);

  auto fonts = std::make_unique<FontLibrary>((data_directory / "pyonk-fonts.conf").string());
  if (!fonts->config_error().empty()) std::fprintf(stderr, "pyonk: %s\n", fonts->config_error().c_str());
  if (const std::string problem = fonts->japanese_font_problem(); !problem.empty()) {
    std::fprintf(stderr, "pyonk: %s\n", problem.c_str());
    IMG_Quit();
    SDL_Quit();
    return nullptr;
  }

  std::string error;
  auto window = GameWindow::create(std::string(scene::designed_window.caption), client_width_pixels,
                                   client_height_pixels, error);
  if (!window) {
    std::fprintf(stderr, "pyonk: cannot create the window: %s\n", error.c_str());
    IMG_Quit();
    SDL_Quit();
    return nullptr;
  }
  window->set_icon(data_directory / "pyonk.ico");
  return std::unique_ptr<SdlHost>(new SdlHost(data_directory, std::move(fonts), std::move(window)));
}

SdlHost::SdlHost(const std::filesystem::path& data_directory, std::unique_ptr<FontLibrary> fonts,
                 std::unique_ptr<GameWindow> window)
    : fonts_(std::move(fonts)), window_(std::move(window)), pictures_(window_->renderer(), data_directory),
      renderer_(window_->renderer(), *fonts_, pictures_), measurer_(*fonts_), data_directory_(data_directory),
      opener_(find_home_page(PYONK_HOME_PAGE_URL, data_directory)) {}

// Audio comes after video: a machine without sound still plays the game.
MixerPlayer* SdlHost::player() {
  if (!player_tried_) {
    player_tried_ = true;
    player_ = MixerPlayer::open(data_directory_);
  }
  return player_.get();
}

SdlHost::~SdlHost() {
  player_.reset(); // stops whatever still sounds and closes the device
  window_.reset();
  fonts_.reset();
  IMG_Quit();
  SDL_Quit();
}

scene::Ports SdlHost::ports() {
  return {.clock = clock_,
          .seeds = seeds_,
          .text = measurer_,
          .music = music_,
          .shell = opener_,
          .window_handle = native_window_id(window_->window()),
          .home_page_address = opener_.home_page().address};
}

// SDL waits in whole milliseconds and wakes up to a millisecond or so after
// its timeout. So the loop waits for input only until a little before the
// deadline and sleeps the rest to the deadline itself, without spinning: the
// ticks keep to their grid to a fraction of a millisecond.
bool SdlHost::wait_for_event(const scene::Runtime& runtime, SDL_Event& event) const {
  const auto deadline_ms = runtime.next_timer_deadline_ms();
  if (!deadline_ms) return SDL_WaitEvent(&event) != 0; // nothing runs: sleep until input
  constexpr std::int64_t ns_per_ms = 1'000'000;
  constexpr std::int64_t precise_ns = 2 * ns_per_ms;
  const std::int64_t deadline_ns = *deadline_ms * ns_per_ms;
  for (;;) {
    const std::int64_t left_ns = deadline_ns - steady_now_ns();
    if (left_ns <= 0) return SDL_PollEvent(&event) != 0;
    if (left_ns < precise_ns + ns_per_ms) {
      sleep_until_ns(deadline_ns);
      return SDL_PollEvent(&event) != 0;
    }
    const auto wait_ms =
        static_cast<int>(std::min<std::int64_t>((left_ns - precise_ns) / ns_per_ms, INT_MAX));
    if (SDL_WaitEventTimeout(&event, wait_ms)) return true;
  }
}

int SdlHost::run(scene::Runtime& runtime) {
  std::uint64_t shown = 0;
  bool exposed = false;
  while (runtime.loaded()) {
    if (runtime.shows() != shown) {
      shown = runtime.shows();
      window_->show_centred();
      // Input that was waiting for the window that was unloaded is dropped.
      SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
      exposed = true;
    }
    // A window shown or uncovered is drawn whole; otherwise only where
    // something visible changed.
    if (exposed) {
      renderer_.draw(*runtime.window());
      window_->present_whole();
      runtime.take_redraw_request();
      exposed = false;
    } else if (runtime.take_redraw_request()) {
      window_->present(renderer_.draw_changes(*runtime.window()));
    }
    player();

    if (player_) player_->settle(); // lets the device go once nothing sounds

    SDL_Event event;
    if (wait_for_event(runtime, event)) {
      do {
        if (player_ && player_->handle(event)) continue; // a tune reached its end
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
        deliver_input(event, runtime);
      } while (runtime.loaded() && SDL_PollEvent(&event));
    }
    // Openers of the home page that have ended are collected whenever the
    // loop wakes anyway (the pollutants' timers wake it several times a
    // second), so they need no wake-up of their own.
    opener_.reap();
    runtime.deliver_due_timers();
  }
  return 0;
}

} // namespace platform
