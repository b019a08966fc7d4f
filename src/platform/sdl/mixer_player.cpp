// SPDX-License-Identifier: MIT
#include "platform/sdl/mixer_player.h"

#include "platform/decoded_sound.h"
#include "platform/read_file.h"
#include "platform/tune_file.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <malloc.h>
#include <span>
#include <system_error>

namespace platform {

namespace {

// The mixer is opened with exactly this format each time (no changes
// allowed), so that the tunes decoded at load and the synthesiser made at
// load stay valid across every opening of the device. A buffer of 2048
// frames wakes the audio thread seldom while a tune sounds, and is still short
// enough that a tune starts and stops without a lag a player would notice.
constexpr int mixer_frequency = 44100;
constexpr Uint16 mixer_format = AUDIO_S16SYS;
constexpr int mixer_channels = 2;
constexpr int mixer_chunk_frames = 2048;
// The mixer drives FluidSynth's gain from the music volume, 1.0 at full
// volume, where FluidSynth itself defaults to 0.2: the tunes then clip on
// their loudest chords. The game music streams at half volume.
constexpr int midi_volume = MIX_MAX_VOLUME / 2;
// A MIDI tune decoded whole comes out at FluidSynth's own gain. It is brought
// to 0.9 dB below full scale, where half volume put the winning tune when it
// streamed: level with the recorded losing tune.
const double decoded_midi_peak = std::pow(10.0, -0.9 / 20);
// Below this the synthesiser's tail is silence: 60 dB under full scale.
constexpr std::int16_t silence = 32;

// What the mixer's callbacks, which run on the audio thread, need to report
// which run of which tune has ended. A tune decoded whole plays on the
// channel numbered like its tune.
struct EndNews {
  // Set only while no callback is installed.
  MusicWorker::RunEnded report;
  std::atomic<int> tune_on_music_stream{-1};
  // Counts the starts of each tune, so that news of a run that was stopped
  // or replaced since is recognised as old. Sized only while no callback is
  // installed.
  std::vector<std::atomic<std::uint32_t>> run;
};
EndNews news;

void report_end(int tune) {
  news.report(static_cast<std::size_t>(tune), news.run[static_cast<std::size_t>(tune)].load());
}

void music_stream_ended() {
  if (const int tune = news.tune_on_music_stream.load(); tune >= 0) report_end(tune);
}

void channel_ended(int channel) {
  if (channel >= 0 && static_cast<std::size_t>(channel) < news.run.size()) report_end(channel);
}

// The player runs on a thread that SDL did not make, and SDL frees what it
// keeps for such a thread (the text of its last error) only when asked to.
void forget_sdl_thread_state() {
  SDL_TLSCleanup();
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

// Where SDL_mixer loads FluidSynth at run time (Debian 13), it unloads it
// again when the mixer quits, with what FluidSynth's own libraries left
// behind; a leak check at exit then runs into their unmapped code. Loaded
// here too, FluidSynth stays for the process's life, as it does where the
// mixer links it.
void keep_fluidsynth_loaded() {
  dlopen("libfluidsynth.so.3", RTLD_LAZY | RTLD_NODELETE);
}

// The chunk holds 16-bit samples in the device's format.
void finish_decoded_midi(Mix_Chunk& chunk) {
  const std::span samples(reinterpret_cast<std::int16_t*>(chunk.abuf), chunk.alen / sizeof(std::int16_t));
  chunk.alen = static_cast<Uint32>(audible_length(samples, mixer_channels, silence) * sizeof(std::int16_t));
  scale_to_peak(samples.first(chunk.alen / sizeof(std::int16_t)), decoded_midi_peak);
  // The silent tail, a third of the decoded tune, goes back to the system.
  if (chunk.alen > 0)
    if (void* shrunk = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(shrunk);
}

} // namespace

MixerPlayer::MixerPlayer(const std::filesystem::path& data_directory, std::span<const scene::TuneRow> tunes)
    : tunes_(tunes), states_(tunes, *this), data_directory_(data_directory), bytes_(tunes.size()),
      music_(tunes.size()), chunks_(tunes.size()) {}

std::unique_ptr<MixerPlayer> MixerPlayer::open(const std::filesystem::path& data_directory,
                                               const std::filesystem::path& soundfont,
                                               std::span<const scene::TuneRow> tunes,
                                               MusicWorker::RunEnded run_ended) {
  quiet_alsa_library();
  keep_fluidsynth_loaded();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "pyonk: no sound (%s); the game runs silently\n", SDL_GetError());
    forget_sdl_thread_state();
    return nullptr;
  }
  Mix_Init(MIX_INIT_MID | MIX_INIT_MP3);
  std::unique_ptr<MixerPlayer> player(new MixerPlayer(data_directory, tunes));
  // The decoders take their output format from the open device, so the
  // device is open while the tunes load, and closed again straight after.
  if (!player->open_device()) {
    std::fprintf(stderr, "pyonk: no sound (%s); the game runs silently\n", Mix_GetError());
    return nullptr;
  }
  player->plan_loading(soundfont);
  news.report = std::move(run_ended);
  news.tune_on_music_stream = -1;
  news.run = std::vector<std::atomic<std::uint32_t>>(tunes.size());
  Mix_HookMusicFinished(music_stream_ended);
  Mix_ChannelFinished(channel_ended);
  return player;
}

void MixerPlayer::plan_loading(const std::filesystem::path& soundfont) {
  std::error_code error;
  const bool have_soundfont = std::filesystem::is_regular_file(soundfont, error);
  if (have_soundfont)
    Mix_SetSoundFonts(soundfont.c_str());
  else
    std::fprintf(stderr,
                 "pyonk: no MIDI soundfont at %s (install timgm6mb-soundfont); the game music "
                 "and the winning tune stay silent\n",
                 soundfont.c_str());
  // Every file is read and checked before any is decoded, so that a broken
  // one is named at once, even when the game ends before its turn to load.
  // The tunes decoded whole come first: the synthesiser that decodes a MIDI
  // tune is gone before the one that streams the game music is made, and
  // the two never take memory at the same time.
  for (const scene::TunePlayback playback :
       {scene::TunePlayback::decoded_whole, scene::TunePlayback::streamed})
    for (std::size_t i = 0; i < tunes_.size(); ++i)
      if (tunes_[i].playback == playback &&
          (tune_format(tunes_[i].file) != TuneFormat::midi || have_soundfont))
        if (read_tune(i)) load_order_.push_back(i);
}

bool MixerPlayer::read_tune(std::size_t i) {
  const std::filesystem::path path = data_directory_ / tunes_[i].file;
  const auto format = tune_format(tunes_[i].file);
  if (!format) {
    std::fprintf(stderr, "pyonk: the tune %s is neither MIDI (.mid) nor MP3 (.mp3)\n", path.c_str());
    return false;
  }
  auto bytes = read_file(path);
  if (!bytes) {
    std::fprintf(stderr, "pyonk: cannot read the tune %s\n", path.c_str());
    return false;
  }
  // The decoders take a damaged file without a word: it is checked first.
  const std::string problem = *format == TuneFormat::midi ? midi_problem(*bytes) : mp3_problem(*bytes);
  if (!problem.empty()) {
    std::fprintf(stderr, "pyonk: the tune %s is damaged: %s\n", path.c_str(), problem.c_str());
    return false;
  }
  bytes_[i] = std::move(*bytes);
  return true;
}

bool MixerPlayer::load_next() {
  if (loaded_ == load_order_.size()) {
    fall_silent(); // the decoders need the device no more
    return false;
  }
  load_tune(load_order_[loaded_++]);
  // The allocator keeps the pages of what loading freed (the decoder's
  // synthesiser, the pieces of sound it wrote): given back, they no longer
  // count beside what the game goes on to hold.
  malloc_trim(0);
  return true;
}

void MixerPlayer::load_tune(std::size_t i) {
  const scene::TuneRow& tune = tunes_[i];
  SDL_RWops* source = SDL_RWFromConstMem(bytes_[i].data(), static_cast<int>(bytes_[i].size()));
  if (tune.playback == scene::TunePlayback::streamed) {
    music_[i] = Mix_LoadMUS_RW(source, 1); // it keeps reading from the bytes while it plays
  } else {
    chunks_[i] = Mix_LoadWAV_RW(source, 1);
    if (chunks_[i] && tune_format(tune.file) == TuneFormat::midi) finish_decoded_midi(*chunks_[i]);
    bytes_[i] = {};
  }
  if (!music_[i] && !chunks_[i])
    std::fprintf(stderr, "pyonk: cannot load the tune %s: %s\n", (data_directory_ / tune.file).c_str(),
                 Mix_GetError());
}

MixerPlayer::~MixerPlayer() {
  Mix_HookMusicFinished(nullptr);
  Mix_ChannelFinished(nullptr);
  news.report = nullptr;
  news.tune_on_music_stream = -1;
  if (device_open_) Mix_CloseAudio();
  for (Mix_Music* music : music_)
    if (music) Mix_FreeMusic(music);
  for (Mix_Chunk* chunk : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_Quit();
  if (!audio_down_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  forget_sdl_thread_state();
}

bool MixerPlayer::reached_end(std::size_t tune, std::uint32_t run) {
  if (tune >= tunes_.size() || run != news.run[tune].load()) return false;
  if (states_.state(tune) != TuneState::playing) return false;
  states_.reached_end(tune);
  return true;
}

void MixerPlayer::settle() {
  if (!release_wanted_) return;
  release_wanted_ = false;
  if (!device_open_ || states_.sounding()) return;
  device_open_ = false;
  Mix_CloseAudio();
  // A device still open while tunes keep quiet is a lost one, and SDL's
  // connection to its server is dead with it.
  if (quiet_without_device_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_down_ = true;
  }
}

bool MixerPlayer::device_lost() {
  if (!device_open_) return false;
  // The mixer no longer runs, so no tune will report its end: what played
  // is marked ended, and with nothing sounding, settling closes the dead
  // device (the news of the ends that closing brings is then old).
  states_.cut_off();
  quiet_without_device_ = true;
  return true;
}

bool MixerPlayer::open_device() {
  if (device_open_) return true;
  if (audio_down_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audio_down_ = false;
  }
  if (Mix_OpenAudioDevice(mixer_frequency, mixer_format, mixer_channels, mixer_chunk_frames, nullptr, 0) != 0)
    return false;
  // A tune decoded whole plays on the channel numbered like the tune.
  Mix_AllocateChannels(std::max(MIX_CHANNELS, static_cast<int>(tunes_.size())));
  device_open_ = true;
  quiet_without_device_ = false;
  return true;
}

bool MixerPlayer::start(std::size_t i) {
  if (!music_[i] && !chunks_[i]) return false;
  if (!open_device()) {
    if (!quiet_without_device_)
      std::fprintf(stderr, "pyonk: cannot open the sound device: %s\n", Mix_GetError());
    quiet_without_device_ = true;
    return false;
  }
  if (music_[i]) {
    // There is one music stream. The game never asks for two streamed tunes at
    // once; were it to, the tune that held the stream is cut, and its hook
    // reports it ended, so that its state stays true to what sounds.
    Mix_HaltMusic();
    ++news.run[i];
    news.tune_on_music_stream = static_cast<int>(i);
    Mix_VolumeMusic(midi_volume);
    return Mix_PlayMusic(music_[i], 0) == 0;
  }
  ++news.run[i];
  return Mix_PlayChannel(static_cast<int>(i), chunks_[i], 0) == static_cast<int>(i);
}

void MixerPlayer::stop(std::size_t i) {
  if (music_[i]) {
    if (news.tune_on_music_stream.load() == static_cast<int>(i)) Mix_HaltMusic();
  } else if (chunks_[i]) {
    Mix_HaltChannel(static_cast<int>(i));
  }
}

void MixerPlayer::fall_silent() {
  release_wanted_ = true;
}

} // namespace platform
