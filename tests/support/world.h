// SPDX-License-Identifier: MIT
// The test world: a virtual clock, scripted seeds, a fixed-advance text
// measurer, recording music and shell ports, and a runtime that builds the
// window in its designed state. Input goes through the runtime's router, as
// the host delivers it, never by calling a handler.
#pragma once

#include "scene/form.h"
#include "scene/random.h"
#include "scene/runtime.h"
#include "support/virtual_time.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace test {

// Hands out the scripted seeds first, then consecutive ones.
class ScriptedSeeds final : public scene::SeedSource {
public:
  std::uint64_t next_seed() override {
    if (script.empty()) return counter++;
    const std::uint64_t seed = script.front();
    script.pop_front();
    return seed;
  }
  // Makes the next RandomBelow(n) yield value.
  void script_draw(int n, int value);
  // Makes the next `times` draws of RandomBelow(n) yield value.
  void script_draws(int n, int value, int times);

  std::deque<std::uint64_t> script;
  std::uint64_t counter = 1;
};

// Every character is a third of the font's size in quarter points wide
// (a quarter point is a third of a pixel at 96 dpi), and a line is as high.
class FixedAdvanceText final : public scene::TextMeasurer {
public:
  scene::PixelSize measure_line(const scene::FontSpec& font, std::string_view text) override;
  static int characters(std::string_view utf8);
};

class MusicRecorder final : public scene::MusicPort {
public:
  void send(std::string_view command) override { commands.emplace_back(command); }
  std::vector<std::string> commands;
};

class ShellRecorder final : public scene::ShellPort {
public:
  struct Call {
    scene::WindowHandle owner;
    std::string operation;
    std::string file;
    int show_command;
  };
  void open(scene::WindowHandle owner, std::string_view operation, std::string_view file,
            int show_command) override {
    calls.push_back({owner, std::string(operation), std::string(file), show_command});
  }
  std::vector<Call> calls;
};

class World {
public:
  // Text is measured with a fixed advance unless another measurer is given.
  explicit World(scene::Runtime::WindowFactory make_window, scene::TextMeasurer* measurer = nullptr);

  scene::Form& window() const;
  template <class W> W& window_as() const { return dynamic_cast<W&>(window()); }
  bool loaded() const { return runtime.loaded(); }

  // Lets time pass as the host loop does: wakes at each deadline on the way
  // and delivers the ticks due then.
  void advance_ms(std::int64_t ms);
  // Lets time pass while the thread is busy: no tick is delivered meanwhile.
  void busy_ms(std::int64_t ms) { clock.now += ms; }

  void move_pointer_to(int x_pixels, int y_pixels, int buttons = 0);
  void click_at(int x_pixels, int y_pixels);
  void click(const scene::Control& control);
  void tap(scene::Key key, bool shift = false);

  VirtualClock clock;
  ScriptedSeeds seeds;
  FixedAdvanceText text;
  MusicRecorder music;
  ShellRecorder shell;
  scene::Runtime runtime;
};

// The pixel at the centre of an element.
int centre_x_pixels(const scene::Control& control);
int centre_y_pixels(const scene::Control& control);

// Builds windows from a design, with no handlers of their own.
scene::Runtime::WindowFactory plain_window(const scene::WindowDesign& design);

// Checks every element and timer of a window against its designed tables,
// except the elements named in `changed_at_load`, which the window's Load
// handler changes.
void expect_designed_state(const scene::Form& window, const scene::WindowDesign& design,
                           std::initializer_list<std::string_view> changed_at_load = {});

} // namespace test
