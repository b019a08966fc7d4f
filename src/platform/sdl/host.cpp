// SPDX-License-Identifier: MIT
#include "platform/sdl/host.h"

#include "platform/sdl/input.h"
#include "platform/sdl/mixer_player.h"
#include "platform/sdl/x11_errors.h"
#include "platform/sdl/x11_hints.h"

#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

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

// The earliest timer deadline on the steady clock, to the nanosecond.
std::optional<std::int64_t> next_deadline_ns(const scene::Runtime& runtime) {
  const auto deadline_ms = runtime.next_timer_deadline_ms();
  if (!deadline_ms) return std::nullopt;
  return *deadline_ms * 1'000'000;
}

} // namespace

std::unique_ptr<SdlHost> SdlHost::open(const std::filesystem::path& data_directory,
                                       const scene::WindowDesign& design) {
  // Without a GPU, SDL's default path is OpenGL on a software rasteriser even
  // for the software renderer; drawing straight into the window's framebuffer
  // costs a fraction of that.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, "pyonk");
  // On Wayland the window is sized in points and drawn at the output's
  // scale. SDL 2 does so by itself; sdl2-compat asks SDL 3 to size windows
  // in the output's pixels instead, which would draw the game at 1 and
  // show it at half its size on a display at 2. SDL 2 knows no such hint.
  SDL_SetHintWithPriority("SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY", "0", SDL_HINT_OVERRIDE);
  // The Wayland app_id, which names the desktop entry and so the icon: SDL
  // would take the executable's name.
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "pyonk", 0);
  // SDL 3 asks PipeWire for sound first. Where only PipeWire's client
  // library is installed, without its server's configuration, the library
  // says so in four lines of its own at every start; the game says what
  // matters, that there is no sound, in one. A level the player chose stays.
  setenv("PIPEWIRE_DEBUG", "0", 0);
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
  auto window = GameWindow::create(std::string(design.window.caption),
                                   scene::twips_to_pixels(design.window.scale_width),
                                   scene::twips_to_pixels(design.window.scale_height), error);
  if (!window) {
    std::fprintf(stderr, "pyonk: cannot create the window: %s\n", error.c_str());
    IMG_Quit();
    SDL_Quit();
    return nullptr;
  }
  window->set_icon(data_directory / "pyonk.ico");
  return std::unique_ptr<SdlHost>(new SdlHost(data_directory, design, std::move(fonts), std::move(window)));
}

SdlHost::SdlHost(const std::filesystem::path& data_directory, const scene::WindowDesign& design,
                 std::unique_ptr<FontLibrary> fonts, std::unique_ptr<GameWindow> window)
    : fonts_(std::move(fonts)), window_(std::move(window)), event_wait_(window_->window()),
      pictures_(data_directory, design.pictures, window_->scale()),
      renderer_(window_->renderer(), *fonts_, pictures_, window_->scale()), measurer_(*fonts_),
      tune_ended_event_(SDL_RegisterEvents(1)),
      // Audio comes after video: a machine without sound still plays the game.
      music_(
          [data_directory](MusicWorker::RunEnded run_ended) -> std::unique_ptr<MusicPlayer> {
            return MixerPlayer::open(data_directory, default_soundfont, std::move(run_ended));
          },
          [this](std::size_t tune) { post_tune_ended(tune); }),
      opener_(find_home_page(PYONK_HOME_PAGE_URL, data_directory)) {}

SdlHost::~SdlHost() {
  music_.quit(); // waits for the tune in hand to load and the device to close
  window_.reset();
  fonts_.reset();
  IMG_Quit();
  SDL_Quit();
}

void SdlHost::post_tune_ended(std::size_t tune) {
  SDL_Event event{};
  event.type = tune_ended_event_;
  event.user.code = static_cast<Sint32>(tune);
  SDL_PushEvent(&event);
  event_wait_.wake();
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

int SdlHost::run(scene::Runtime& runtime) {
  std::uint64_t shown = 0;
  bool exposed = false;
  bool changed = false;
  bool prepared = false;
  while (runtime.loaded()) {
    if (runtime.shows() != shown) {
      shown = runtime.shows();
      window_->show_centred();
      // Input that was waiting for the window that was unloaded is dropped,
      // also what the display had sent but SDL had not yet read.
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
      exposed = true;
    }
    changed = runtime.take_redraw_request() || changed;
    // A frame that needs a picture made anew, which is the dearest step of
    // all, gets it in a turn of its own and is drawn in the next, after the
    // input that came meanwhile; it waits for at most one such turn.
    prepared = (exposed || changed) && !prepared && renderer_.prepare(*runtime.window());
    if (!prepared && (exposed || changed)) {
      // A window shown or uncovered is drawn whole; otherwise only where
      // something visible changed.
      if (exposed) {
        renderer_.draw(*runtime.window());
        window_->present_whole();
      } else {
        window_->present(renderer_.draw_changes(*runtime.window()));
      }
      exposed = changed = false;
    }
    if (!music_started_ && !prepared) {
      music_.start();
      music_started_ = true;
      if (observer_) observer_->woke(); // the loop is watched from its first frame on
    }
    music_.hand_over();
    // The pictures that the first frame did not draw are decoded once the
    // tunes are loaded: loading and decoding would otherwise take their
    // memory at the same time.
    if (!pictures_decoding_ && music_.loaded()) {
      pictures_.decode_the_rest();
      pictures_decoding_ = true;
    }

    SDL_Event event;
    if (observer_ && music_started_) observer_->about_to_wait();
    const bool input =
        event_wait_.wait(prepared ? std::optional<std::int64_t>(0) : next_deadline_ns(runtime), event);
    if (observer_ && music_started_) observer_->woke();
    if (input) {
      do {
        if (event.type == tune_ended_event_) {
          if (observer_) observer_->tune_ended(static_cast<std::size_t>(event.user.code));
          continue;
        }
        if (event.type == SDL_AUDIODEVICEREMOVED) {
          // Only the music worker's player has an output device open.
          if (!event.adevice.iscapture) music_.device_removed();
          continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
        deliver_input(event, runtime,
                      {.pixels_per_coordinate = window_->pixels_per_coordinate(), .scale = window_->scale()});
        // Once an event has shown a fresh window, what waits behind it was
        // meant for the old one: the top of the loop drops it.
      } while (runtime.loaded() && runtime.shows() == shown && SDL_PollEvent(&event));
    }
    // Openers of the home page that have ended are collected whenever the
    // loop wakes anyway (the pollutants' timers wake it several times a
    // second), so they need no wake-up of their own.
    opener_.reap();
    runtime.deliver_due_timers();
  }
  // The window goes at once. The music worker is told to end now and joined
  // when the host closes, so that the tune it may be loading and the closing
  // of the device overlap with the rest of the shutdown.
  window_->hide();
  music_.request_quit();
  return 0;
}

} // namespace platform
