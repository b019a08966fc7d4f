// SPDX-License-Identifier: MIT
// The one thread that makes the game's music. Opening the player, starting a
// tune, and opening and closing the sound device take up to tenths of a
// second, so they happen here and the event loop never waits for them. The loop hands over the commands of
// each of its turns in the order the game sent them; the player's news that a tune has ended comes in from
// the audio thread through the same queue, and so does the loop's news that
// the sound device has gone; the worker alone calls the player and touches
// nothing of the scene.
#pragma once

#include "scene/ports.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace platform {

// What the worker drives. Only the worker's thread calls it.
class MusicPlayer {
public:
  // Stops whatever sounds and lets go of the sound device.
  virtual ~MusicPlayer() = default;
  // Carries out one command text.
  virtual void send(std::string_view command) = 0;
  // The player's own news that one run of a tune has ended: true when it
  // was the tune's current run, which has now fallen silent.
  virtual bool reached_end(std::size_t tune, std::uint32_t run) = 0;
  // Called after each turn of commands: lets the device go if nothing sounds.
  virtual void settle() = 0;
  // The sound device has gone away: what played counts as ended, the dead
  // device is closed, and the next tune to play tries a fresh one. False
  // when no device was open, so there was nothing to lose.
  virtual bool device_lost() = 0;
  // Whether the sound device is open: closing the player then waits for it
  // to play out what it holds.
  virtual bool device_open() const = 0;
};

class MusicWorker final : public scene::MusicPort {
public:
  // How the player tells the worker that a run of a tune has ended; it may
  // be called from any thread.
  using RunEnded = std::function<void(std::size_t tune, std::uint32_t run)>;
  // Opens the player on the worker's thread: null when the machine offers
  // no sound, and the music then stays silent.
  using OpenPlayer = std::function<std::unique_ptr<MusicPlayer>(RunEnded)>;
  // Called on the worker's thread once a tune has played to its end and the
  // device has been let go if nothing else sounds.
  using TuneEnded = std::function<void(std::size_t tune)>;

  MusicWorker(OpenPlayer open_player, TuneEnded tune_ended);
  // Asks the worker to end and waits until it has.
  ~MusicWorker() override;
  MusicWorker(const MusicWorker&) = delete;
  MusicWorker& operator=(const MusicWorker&) = delete;

  // Starts the thread: it opens the player, then carries out the commands
  // handed over meanwhile and after, in their order.
  void start();

  // On the loop's thread: keeps the command for the next hand-over.
  void send(std::string_view command) override;
  // On the loop's thread: passes on the commands sent since the last call,
  // together, so that the device stays open from a tune closed to one played
  // in the same handler.
  void hand_over();

  // On the loop's thread: the sound device has gone away. The worker hears
  // of it after the commands sent before, says so once on stderr, and the
  // game plays on silently until a tune can open a device again.
  void device_removed();

  // Asks the worker to end: it drops the commands not yet carried out and
  // closes the player. Returns at once, and from then on the worker tells of
  // no tune's end: what the owner handed it for that may go.
  void request_quit();
  // After request_quit: whether the worker is still ending something slow
  // that it had in hand when asked: opening the player, carrying out
  // commands, or holding the sound device, whose closing waits for it to
  // play out. Waiting for it would then keep its owner waiting for up to
  // tenths of a second; an owner with nothing left to lose may let it go
  // instead, with its process.
  bool busy_ending() const;
  // Asks the worker to end and waits until it has.
  void quit();

private:
  using Commands = std::vector<std::string>;
  struct EndOfRun {
    std::size_t tune;
    std::uint32_t run;
  };
  struct DeviceLost {};
  using Item = std::variant<Commands, EndOfRun, DeviceLost>;

  // What the worker is doing, as its owner may find it at any moment. One
  // value under one lock, so that no two answers can disagree.
  enum class Stage : std::uint8_t {
    // Not started, or waiting for work with no device to close.
    idle,
    // Opening the player, carrying out a turn of commands, or waiting for
    // work while the device is open.
    busy,
    // Telling the owner of a tune's end. A request to end waits until the
    // telling is over, so that no telling runs once the request returns.
    telling,
    // Asked to end while busy: it finishes what it has in hand, then closes
    // the player, which may take tenths of a second.
    ending_busy,
    // Asked to end while idle, or done with what it had in hand: what is
    // left takes no time worth waiting for.
    ending,
  };

  void run();
  // Waits for work; false when the worker is to end.
  bool take(std::vector<Item>& items, const MusicPlayer* player);
  void carry_out(MusicPlayer& player, const std::vector<Item>& items);
  void run_ended(std::size_t tune, std::uint32_t run);
  void enqueue(Item item);
  void tell_tune_ended(std::size_t tune);
  // Under the lock.
  bool asked_to_end() const { return stage_ == Stage::ending_busy || stage_ == Stage::ending; }

  OpenPlayer open_player_;
  TuneEnded tune_ended_;
  Commands outgoing_; // the loop's thread only

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Item> queue_;
  Stage stage_ = Stage::idle;

  std::thread thread_;
};

} // namespace platform
