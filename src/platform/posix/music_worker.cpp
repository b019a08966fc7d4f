// SPDX-License-Identifier: MIT
#include "platform/posix/music_worker.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

MusicWorker::MusicWorker(OpenPlayer open_player, TuneEnded tune_ended, WhenBusyAtTheEnd when_busy_at_the_end)
    : open_player_(std::move(open_player)), tune_ended_(std::move(tune_ended)),
      when_busy_at_the_end_(when_busy_at_the_end) {}

MusicWorker::~MusicWorker() {
  const bool at_rest = ask_to_quit();
  if (!thread_.joinable()) return;
  if (!at_rest && when_busy_at_the_end_ == WhenBusyAtTheEnd::end_the_process) {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
  }
  thread_.join();
}

void MusicWorker::start() {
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
  ask_to_quit();
}

bool MusicWorker::ask_to_quit() {
  bool at_rest = false;
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    at_rest = at_rest_;
  }
  changed_.notify_one();
  const std::lock_guard telling(telling_);
  told_to_keep_quiet_ = true;
  return at_rest;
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
  changed_.notify_one();
}

void MusicWorker::tell_tune_ended(std::size_t tune) {
  const std::lock_guard telling(telling_);
  if (!told_to_keep_quiet_) tune_ended_(tune);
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
  at_rest_ = true;
}

bool MusicWorker::take(std::vector<Item>& items, const MusicPlayer* player) {
  items.clear();
  std::unique_lock lock(mutex_);
  // Under the lock that a request to quit takes too: the owner finds the
  // worker either still at work or at rest, never on its way between.
  at_rest_ = !player || !player->device_open();
  changed_.wait(lock, [this] { return quit_ || !queue_.empty(); });
  if (quit_) return false;
  at_rest_ = false;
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
