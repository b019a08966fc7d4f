// SPDX-License-Identifier: MIT
#include "platform/posix/music_worker.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace platform {

namespace {

// A play that a later close of the same tune undoes, among the commands that
// waited together, would only open the device and sound for an instant: it
// is left out, and the tune ends in the state the close leaves it in.
bool undone_later(const std::string& command, std::span<const std::string> later) {
  constexpr std::string_view play = "play ";
  if (!command.starts_with(play)) return false;
  const std::string close = "close " + command.substr(play.size());
  return std::ranges::find(later, close) != later.end();
}

} // namespace

MusicWorker::MusicWorker(OpenPlayer open_player, TuneEnded tune_ended)
    : open_player_(std::move(open_player)), tune_ended_(std::move(tune_ended)) {}

MusicWorker::~MusicWorker() {
  quit();
}

void MusicWorker::start() {
  {
    const std::lock_guard lock(mutex_);
    // A worker asked to end before it started has nothing left to open.
    if (asked_to_end()) return;
    stage_ = Stage::busy; // opening the player
  }
  thread_ = std::thread([this] { run(); });
}

void MusicWorker::send(std::string_view command) {
  outgoing_.emplace_back(command);
}

void MusicWorker::hand_over() {
  if (outgoing_.empty()) return;
  enqueue(std::move(outgoing_));
  outgoing_.clear();
}

void MusicWorker::device_removed() {
  hand_over(); // what the game sent before the loss still comes first
  enqueue(DeviceLost{});
}

void MusicWorker::request_quit() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stage_ != Stage::telling; });
    if (stage_ == Stage::busy)
      stage_ = Stage::ending_busy;
    else if (stage_ == Stage::idle)
      stage_ = Stage::ending;
  }
  changed_.notify_all();
}

bool MusicWorker::busy_ending() const {
  const std::lock_guard lock(mutex_);
  return stage_ == Stage::ending_busy;
}

void MusicWorker::quit() {
  request_quit();
  if (thread_.joinable()) thread_.join();
}

void MusicWorker::run_ended(std::size_t tune, std::uint32_t run) {
  enqueue(EndOfRun{tune, run});
}

void MusicWorker::enqueue(Item item) {
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
  }
  changed_.notify_all();
}

void MusicWorker::tell_tune_ended(std::size_t tune) {
  {
    const std::lock_guard lock(mutex_);
    if (asked_to_end()) return;
    stage_ = Stage::telling;
  }
  // Told outside the lock, so that the loop's hand-overs never wait for
  // what the owner does with the news.
  tune_ended_(tune);
  {
    const std::lock_guard lock(mutex_);
    stage_ = Stage::busy;
  }
  changed_.notify_all();
}

void MusicWorker::run() {
  {
    // The player dies on this thread too, at the end of this block.
    const auto player = open_player_([this](std::size_t tune, std::uint32_t run) { run_ended(tune, run); });
    std::vector<Item> items;
    while (take(items, player.get()))
      if (player) carry_out(*player, items);
  }
  const std::lock_guard lock(mutex_);
  stage_ = Stage::ending;
}

bool MusicWorker::take(std::vector<Item>& items, const MusicPlayer* player) {
  items.clear();
  std::unique_lock lock(mutex_);
  // Under the lock that a request to end takes too: the owner finds the
  // worker either busy or idle, never on its way between. Holding the device
  // is busy, since closing it waits for it to play out.
  if (!player || !player->device_open()) stage_ = asked_to_end() ? Stage::ending : Stage::idle;
  changed_.wait(lock, [this] { return asked_to_end() || !queue_.empty(); });
  if (asked_to_end()) return false;
  stage_ = Stage::busy;
  items.swap(queue_);
  return true;
}

void MusicWorker::carry_out(MusicPlayer& player, const std::vector<Item>& items) {
  Commands commands;
  for (const Item& item : items)
    if (const auto* batch = std::get_if<Commands>(&item))
      commands.insert(commands.end(), batch->begin(), batch->end());

  std::vector<std::size_t> ended;
  std::size_t next_command = 0;
  for (const Item& item : items) {
    if (const auto* end = std::get_if<EndOfRun>(&item)) {
      if (player.reached_end(end->tune, end->run)) ended.push_back(end->tune);
      continue;
    }
    if (std::holds_alternative<DeviceLost>(item)) {
      if (player.device_lost())
        std::fputs("pyonk: the sound device went away; the game plays on silently\n", stderr);
      continue;
    }
    for (std::size_t i = 0; i < std::get<Commands>(item).size(); ++i, ++next_command) {
      const std::string& command = commands[next_command];
      if (!undone_later(command, std::span(commands).subspan(next_command + 1))) player.send(command);
    }
  }
  player.settle();
  for (const std::size_t tune : ended)
    tell_tune_ended(tune);
}

} // namespace platform
