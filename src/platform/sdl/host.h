// The SDL host: brings up the display, the fonts, the window and the music,
// offers the scene its ports, and runs the event loop. The loop sleeps until
// the next input event, the earliest timer deadline or the end of a tune, and
// draws only where something visible changed.
#pragma once

#include "platform/sdl/font_measurer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/mixer_player.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/web_opener.h"
#include "platform/system_clock.h"
#include "scene/runtime.h"

#include <filesystem>
#include <memory>

namespace platform {

// What a benchmark may watch of the event loop, on the loop's own thread: the
// time between a wake and the next wait is time in which the window answers
// nothing.
class LoopObserver {
public:
  virtual ~LoopObserver() = default;
  virtual void woke() = 0;
  virtual void about_to_wait() = 0;
};

class SdlHost {
public:
  // Null after one line on stderr that says what is missing: a display, a
  // Japanese font, the window itself.
  static std::unique_ptr<SdlHost> open(const std::filesystem::path& data_directory);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  scene::Ports ports();

  // Runs until no window is loaded; returns the exit code.
  int run(scene::Runtime& runtime);
  void observe_loop(LoopObserver& observer) { observer_ = &observer; }

private:
  SdlHost(const std::filesystem::path& data_directory, std::unique_ptr<FontLibrary> fonts,
          std::unique_ptr<GameWindow> window);
  // The music player, opened on first use; null on a machine without sound.
  MixerPlayer* player();
  // Sleeps until input arrives or the earliest timer deadline comes; true
  // with the first event when input came.
  bool wait_for_event(const scene::Runtime& runtime, SDL_Event& event) const;

  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<GameWindow> window_;
  PictureStore pictures_;
  SceneRenderer renderer_;
  FontMeasurer measurer_;
  SteadyClock clock_;
  SteadySeeds seeds_;
  // Loading the soundfont and the tunes takes longer than all the rest of
  // the start, and nothing sounds before the first click: the player opens
  // once the first frame is on the screen, or when the game first sends it
  // a command, whichever comes first.
  class DeferredMusic final : public scene::MusicPort {
  public:
    explicit DeferredMusic(SdlHost& host) : host_(host) {}
    void send(std::string_view command) override {
      if (MixerPlayer* player = host_.player()) player->send(command);
    }

  private:
    SdlHost& host_;
  };

  std::filesystem::path data_directory_;
  std::unique_ptr<MixerPlayer> player_;
  bool player_tried_ = false;
  DeferredMusic music_{*this};
  WebOpener opener_;
  LoopObserver* observer_ = nullptr;
};

} // namespace platform
