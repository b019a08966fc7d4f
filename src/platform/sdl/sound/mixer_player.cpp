// SPDX-License-Identifier: MIT
#include "platform/sdl/sound/mixer_player.h"

#include "platform/files/read_file.h"
#include "platform/files/tune_file.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <malloc.h>
#include <utility>
#include <vector>

namespace platform::sdl {

namespace {

// The mixer is opened with this format each time. A buffer of 1024 frames,
// 23 ms, wakes the audio thread some forty times a second while a tune
// sounds, which costs little beside decoding it; a tune that starts waits
// for at most one buffer that the device took before it, so the start key
// is heard within a frame or two.
constexpr int mixer_frequency = 44100;
constexpr Uint16 mixer_format = AUDIO_S16SYS;
constexpr int mixer_channels = 2;
constexpr int mixer_chunk_frames = 1024;

// The player whose end hooks are installed. SDL_mixer's hooks are plain
// functions without user data, so they find their player here; there is one
// mixer in a process, and so one player. Set before the hooks go in, and
// cleared once they are out; the player's state stays in the player.
std::atomic<MixerPlayer*> hooked_player{nullptr};

// The player runs on a thread that SDL did not make, and SDL frees what it
// keeps for such a thread (the text of its last error) only when asked to.
void forget_sdl_thread_state() {
  SDL_TLSCleanup();
}

void say_no_sound(const char* why) {
  std::fprintf(stderr, "pyonk: no sound (%s); the game runs silently\n", why);
}

void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, libasound explains its failed configuration in a
// dozen lines of its own on stderr; the player says what matters in one.
// SDL loads the same library later, so the quiet handler holds for it too.
void quiet_alsa_library() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  if (auto* set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
    set_handler(ignore_alsa_message);
  // The library stays loaded for the handler's sake.
}

} // namespace

MixerPlayer::MixerPlayer(std::span<const scene::TuneRow> tunes, MusicWorker::RunEnded run_ended)
    : tunes_(tunes), states_(tunes, *this), files_(tunes.size()), music_(tunes.size()), chunks_(tunes.size()),
      run_ended_(std::move(run_ended)), runs_(tunes.size()) {}

void MixerPlayer::music_stream_ended() {
  MixerPlayer* player = hooked_player.load();
  if (const int tune = player->tune_on_music_stream_.load(); tune >= 0)
    player->report_end(static_cast<std::size_t>(tune));
}

void MixerPlayer::channel_ended(int channel) {
  MixerPlayer* player = hooked_player.load();
  if (channel >= 0 && static_cast<std::size_t>(channel) < player->runs_.size())
    player->report_end(static_cast<std::size_t>(channel));
}

void MixerPlayer::report_end(std::size_t tune) {
  run_ended_(tune, runs_[tune].load());
}

std::unique_ptr<MixerPlayer> MixerPlayer::open(const std::filesystem::path& data_directory,
                                               std::span<const scene::TuneRow> tunes,
                                               MusicWorker::RunEnded run_ended) {
  quiet_alsa_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    say_no_sound(SDL_GetError());
    forget_sdl_thread_state();
    return nullptr;
  }
  // MP3 alone: no other decoder, and no synthesiser, is ever made.
  Mix_Init(MIX_INIT_MP3);
  std::unique_ptr<MixerPlayer> player(new MixerPlayer(tunes, std::move(run_ended)));
  // Every file is read and checked now, so that a broken one is named at
  // once, not when its turn to sound comes.
  for (std::size_t i = 0; i < tunes.size(); ++i)
    player->read_tune(data_directory, i);
  // The files, read whole for the check, are let go; their pages go back to
  // the system, which the allocator would otherwise keep.
  malloc_trim(0);
  hooked_player = player.get();
  Mix_HookMusicFinished(music_stream_ended);
  Mix_ChannelFinished(channel_ended);
  return player;
}

void MixerPlayer::read_tune(const std::filesystem::path& data_directory, std::size_t i) {
  const auto rendering = tune_rendering(tunes_[i].file);
  if (!rendering) {
    std::fprintf(stderr, "pyonk: the tune %s is neither MIDI (.mid) nor MP3 (.mp3)\n",
                 (data_directory / tunes_[i].file).c_str());
    return;
  }
  const std::filesystem::path path = data_directory / *rendering;
  auto bytes = read_file(path);
  if (!bytes) {
    std::fprintf(stderr, "pyonk: cannot read the tune %s\n", path.c_str());
    return;
  }
  // The decoder takes a damaged file without a word: it is checked first.
  if (const std::string problem = mp3_problem(*bytes); !problem.empty()) {
    std::fprintf(stderr, "pyonk: the tune %s is damaged: %s\n", path.c_str(), problem.c_str());
    return;
  }
  files_[i] = path;
}

MixerPlayer::~MixerPlayer() {
  Mix_HookMusicFinished(nullptr);
  Mix_ChannelFinished(nullptr);
  hooked_player = nullptr;
  if (device_open()) close_device();
  Mix_Quit();
  if (device_ != Device::audio_down) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  forget_sdl_thread_state();
}

bool MixerPlayer::reached_end(std::size_t tune, std::uint32_t run) {
  if (tune >= tunes_.size() || run != runs_[tune].load()) return false;
  if (states_.state(tune) != TuneState::playing) return false;
  states_.reached_end(tune);
  return true;
}

void MixerPlayer::settle() {
  if (!device_open() || states_.sounding()) return;
  const bool was_lost = device_ == Device::lost;
  close_device();
  device_ = Device::closed;
  // The connection to the sound server is dead with the lost device.
  if (was_lost) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = Device::audio_down;
  }
}

bool MixerPlayer::device_lost() {
  if (!device_open()) return false;
  // The mixer no longer runs, so no tune will report its end: what played
  // is marked ended, and with nothing sounding, settling closes the dead
  // device (the news of the ends that closing brings is then old).
  states_.cut_off();
  device_ = Device::lost;
  return true;
}

bool MixerPlayer::open_device() {
  if (device_ == Device::open) return true;
  // A lost device is closed first, by settling; till then tunes keep quiet.
  if (device_ == Device::lost) return false;
  const bool quiet = device_ != Device::closed;
  if (device_ == Device::audio_down && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudioDevice(mixer_frequency, mixer_format, mixer_channels, mixer_chunk_frames, nullptr, 0) !=
      0) {
    if (!quiet) say_no_sound(Mix_GetError());
    device_ = Device::failed;
    return false;
  }
  // A tune decoded whole plays on the channel numbered like the tune.
  Mix_AllocateChannels(std::max(MIX_CHANNELS, static_cast<int>(tunes_.size())));
  device_ = Device::open;
  return true;
}

void MixerPlayer::close_device() {
  // Nothing sounds: what was decoded for the device goes before it.
  for (Mix_Music*& music : music_)
    if (music) Mix_FreeMusic(std::exchange(music, nullptr));
  for (Mix_Chunk*& chunk : chunks_)
    if (chunk) Mix_FreeChunk(std::exchange(chunk, nullptr));
  Mix_CloseAudio();
  // The allocator keeps the pages of what was freed: given back, they no
  // longer count beside what the game goes on to hold.
  malloc_trim(0);
}

bool MixerPlayer::prepare(std::size_t i) {
  if (music_[i] || chunks_[i]) return true;
  // The streamed tune reads its file as it plays, and the mixer closes the
  // file when the tune is freed.
  if (SDL_RWops* source = SDL_RWFromFile(files_[i].c_str(), "rb")) {
    if (tunes_[i].playback == scene::TunePlayback::streamed)
      music_[i] = Mix_LoadMUSType_RW(source, MUS_MP3, 1);
    else
      chunks_[i] = Mix_LoadWAV_RW(source, 1);
  }
  if (music_[i] || chunks_[i]) return true;
  std::fprintf(stderr, "pyonk: cannot decode the tune %s: %s\n", files_[i].c_str(), Mix_GetError());
  files_[i].clear(); // it would fail again: the tune keeps quiet from now on
  return false;
}

bool MixerPlayer::start(std::size_t i) {
  if (files_[i].empty() || !open_device() || !prepare(i)) return false;
  if (music_[i]) {
    // There is one music stream. The game never asks for two streamed tunes at
    // once; were it to, the tune that held the stream is cut, and its hook
    // reports it ended, so that its state stays true to what sounds.
    Mix_HaltMusic();
    ++runs_[i];
    tune_on_music_stream_ = static_cast<int>(i);
    return Mix_PlayMusic(music_[i], 0) == 0;
  }
  ++runs_[i];
  return Mix_PlayChannel(static_cast<int>(i), chunks_[i], 0) == static_cast<int>(i);
}

void MixerPlayer::stop(std::size_t i) {
  if (music_[i]) {
    if (tune_on_music_stream_.load() == static_cast<int>(i)) Mix_HaltMusic();
  } else if (chunks_[i]) {
    Mix_HaltChannel(static_cast<int>(i));
  }
}

} // namespace platform::sdl
