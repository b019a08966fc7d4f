// SPDX-License-Identifier: MIT
#include "platform/sdl/loop/host_loop.h"

#include "platform/sdl/loop/input.h"
#include "platform/sdl/sound/mixer_player.h"
#include "platform/sdl/window/x11_errors.h"
#include "platform/sdl/window/x11_hints.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::sdl {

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

std::unique_ptr<HostLoop> HostLoop::open(const std::filesystem::path& data_directory,
                                         const scene::WindowDesign& design) {
  // The game hears SIGINT and SIGTERM itself from the start, as a request to
  // quit, rather than through SDL.
  auto quit_signals = std::make_unique<QuitSignals>();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
  std::string error;
  auto sdl = SdlLibraries::start(error);
  if (!sdl) {
    std::fprintf(stderr, "pyonk: cannot open the display (%s); start the game from a desktop session\n",
                 error.c_str());
    return nullptr;
  }

  auto fonts = std::make_unique<FontLibrary>((data_directory / "pyonk-fonts.conf").string());
  if (!fonts->config_error().empty()) std::fprintf(stderr, "pyonk: %s\n", fonts->config_error().c_str());
  if (const std::string problem = fonts->japanese_font_problem(); !problem.empty()) {
    std::fprintf(stderr, "pyonk: %s\n", problem.c_str());
    return nullptr;
  }

  auto window = GameWindow::create(std::string(design.window.caption),
                                   scene::twips_to_pixels(design.window.scale_width),
                                   scene::twips_to_pixels(design.window.scale_height), error);
  if (!window) {
    std::fprintf(stderr, "pyonk: cannot create the window: %s\n", error.c_str());
    return nullptr;
  }
  window->set_icon(data_directory / "pyonk.ico");
  auto event_wait = std::make_unique<EventWait>(window->window());
  return std::unique_ptr<HostLoop>(new HostLoop(data_directory, design, std::move(*sdl),
                                                std::move(event_wait), std::move(quit_signals),
                                                std::move(fonts), std::move(window)));
}

HostLoop::HostLoop(const std::filesystem::path& data_directory, const scene::WindowDesign& design,
                   SdlLibraries sdl, std::unique_ptr<EventWait> event_wait,
                   std::unique_ptr<QuitSignals> quit_signals, std::unique_ptr<FontLibrary> fonts,
                   std::unique_ptr<GameWindow> window)
    : sdl_(std::move(sdl)), event_wait_(std::move(event_wait)), quit_signals_(std::move(quit_signals)),
      // Audio comes after video: the worker opens the player once the first
      // frame is up, and a machine without sound still plays the game.
      music_(
          [data_directory,
           tunes = design.tunes](MusicWorker::RunEnded run_ended) -> std::unique_ptr<MusicPlayer> {
            return MixerPlayer::open(data_directory, tunes, std::move(run_ended));
          },
          [this](std::size_t) {
            if (hook_) hook_(LoopMoment::tune_ended);
          }),
      fonts_(std::move(fonts)), window_(std::move(window)),
      pictures_(data_directory, design.pictures, window_->scale()),
      renderer_(window_->renderer(), *fonts_, pictures_, window_->scale()), frames_(*window_, renderer_),
      measurer_(*fonts_), opener_(data_directory) {
  quit_signals_->listen([this] {
    SDL_Event event{};
    event.type = SDL_QUIT;
    post(event);
  });
}

void HostLoop::post(SDL_Event event) {
  SDL_PushEvent(&event);
  event_wait_->wake();
}

void HostLoop::set_hook(LoopHook hook) {
  hook_ = std::move(hook);
  event_wait_->before_sleep([this] { hook_(LoopMoment::about_to_sleep); });
}

scene::Ports HostLoop::ports() {
  return {.clock = clock_,
          .seeds = seeds_,
          .text = measurer_,
          .music = music_,
          .shell = opener_,
          .window_handle = native_window_id(window_->window())};
}

int HostLoop::run(scene::Runtime& runtime) {
  while (runtime.loaded()) {
    frames_.present(runtime);
    advance_start_up();
    music_.hand_over();
    take_events(runtime);
    // Openers of the home page that have ended are collected whenever the
    // loop wakes anyway (the pollutants' timers wake it several times a
    // second), so they need no wake-up of their own.
    opener_.reap();
    runtime.deliver_due_timers();
  }
  // The window goes at once, and the music worker is told to end now, so
  // that its ending overlaps the rest of the shutdown.
  window_->hide();
  music_.request_quit();
  return 0;
}

void HostLoop::advance_start_up() {
  switch (start_up_) {
  case StartUpStage::first_frame:
    // Bringing up audio and decoding pictures would only delay the first
    // frame, and nothing sounds before the first click: both start once
    // the first frame is on the screen. What the game sends before that
    // waits in the worker's queue.
    if (frames_.frame_waiting()) return;
    music_.start();
    pictures_.decode_the_rest();
    if (hook_) hook_(LoopMoment::woke); // the loop is watched from its first frame on
    start_up_ = StartUpStage::started;
    [[fallthrough]];
  case StartUpStage::started:
    return;
  }
}

void HostLoop::take_events(scene::Runtime& runtime) {
  const bool watched = hook_ && start_up_ != StartUpStage::first_frame;
  if (watched) hook_(LoopMoment::about_to_wait);
  // A prepared frame is drawn in the next turn, after the input that waits.
  const auto deadline_ns =
      frames_.frame_waiting() ? std::optional<std::int64_t>(0) : next_deadline_ns(runtime);
  SDL_Event event;
  const bool input = event_wait_->wait(deadline_ns, event);
  if (watched) hook_(LoopMoment::woke);
  if (!input) return;
  // Once an event has shown a fresh window, what waits behind it was meant
  // for the old one: the next frame drops it.
  const std::uint64_t shown = runtime.shows();
  do
    dispatch(event, runtime);
  while (runtime.loaded() && runtime.shows() == shown && SDL_PollEvent(&event));
}

void HostLoop::dispatch(const SDL_Event& event, scene::Runtime& runtime) {
  switch (event.type) {
  case SDL_AUDIODEVICEREMOVED:
    // Only the music worker's player has an output device open.
    if (!event.adevice.iscapture) music_.device_removed();
    return;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) frames_.window_exposed();
    break;
  default:
    break;
  }
  deliver_input(event, runtime,
                {.pixels_per_coordinate = window_->pixels_per_coordinate(), .scale = window_->scale()});
}

} // namespace platform::sdl
