// SPDX-License-Identifier: MIT
#include "support/world.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace test {

// Tries seeds 0 to 999,999 in order and queues the first one for which RandomBelow(n) gives value;
// the probe returns the same seed on every call, so a draw that asks for several seeds still sees
// only that one. If none of them works, logic_error is thrown.
void ScriptedSeeds::script_draw(int n, int value) {
  class Fixed final : public scene::SeedSource {
  public:
    std::uint64_t next_seed() override { return seed; }
    std::uint64_t seed = 0;
  } probe;
  for (probe.seed = 0; probe.seed < 1'000'000; ++probe.seed) {
    if (scene::RandomBelow(probe, n) == value) {
      script.push_back(probe.seed);
      return;
    }
  }
  throw std::logic_error("no seed draws that value");
}

// Queues the found seed once, then times − 1 more copies of it, so times = 3 leaves three
// identical seeds waiting in the script.
void ScriptedSeeds::script_draws(int n, int value, int times) {
  script_draw(n, value);
  script.insert(script.end(), static_cast<std::size_t>(times - 1), script.back());
}

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so each code point counts once:
// "é" is two bytes but counts as one.
int FixedAdvanceText::characters(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Integer division: 36 quarter points gives an advance of 12, so "abc" measures 36 by 12.
scene::PixelSize FixedAdvanceText::measure_line(const scene::FontSpec& font, std::string_view text) {
  const int advance = font.quarter_points / 3;
  return {.width = characters(text) * advance, .height = advance};
}

// The runtime holds the clock, seeds, text, music and shell members, which are declared before it
// and so are built first.
World::World(scene::Runtime::WindowFactory make_window, scene::TextMeasurer* measurer)
    : runtime({.clock = clock,
               .seeds = seeds,
               .text = measurer ? *measurer : text,
               .music = music,
               .shell = shell,
               .window_handle = 0x5eed},
              std::move(make_window)) {
  runtime.start();
}

// Throws rather than returning null when the runtime has no window.
scene::Form& World::window() const {
  if (!runtime.window()) throw std::logic_error("no window is loaded");
  return *runtime.window();
}

void World::advance_ms(std::int64_t ms) {
  advance_through_deadlines(runtime, clock, ms);
}

void World::move_pointer_to(int x_pixels, int y_pixels, int buttons) {
  runtime.pointer_moved_to(scene::pixels_to_twips(x_pixels), scene::pixels_to_twips(y_pixels), buttons, 0);
}

// Moves the pointer to the point with no buttons held, then presses and releases there, all
// through the runtime's pointer entry points.
void World::click_at(int x_pixels, int y_pixels) {
  const scene::Twips x = scene::pixels_to_twips(x_pixels);
  const scene::Twips y = scene::pixels_to_twips(y_pixels);
  runtime.pointer_moved_to(x, y, 0, 0);
  runtime.pointer_pressed_at(x, y);
  runtime.pointer_released_at(x, y);
}

void World::click(const scene::Control& control) {
  click_at(centre_x_pixels(control), centre_y_pixels(control));
}

void World::tap(scene::Key key, bool shift) {
  runtime.key_pressed(key, shift);
  runtime.key_released(key);
}

// The division truncates toward zero, so an odd span gives the pixel just before the exact centre.
int centre_x_pixels(const scene::Control& control) {
  return static_cast<int>((control.left() + control.width() / 2) / scene::twips_per_pixel);
}

int centre_y_pixels(const scene::Control& control) {
  return static_cast<int>((control.top() + control.height() / 2) / scene::twips_per_pixel);
}

// Captures the design by reference, so the design must outlive every use of the factory.
scene::Runtime::WindowFactory plain_window(const scene::WindowDesign& design) {
  return [&design](scene::Runtime& runtime) { return std::make_unique<scene::Form>(runtime, design); };
}

void expect_designed_state(const scene::Form& window, const scene::WindowDesign& design,
                           std::initializer_list<std::string_view> changed_at_load) {
  for (const scene::ElementRow& row : design.elements) {
    if (std::find(changed_at_load.begin(), changed_at_load.end(), row.name) != changed_at_load.end())
      continue;
    SCOPED_TRACE(std::string(row.name) + "(" + std::to_string(row.index) + ")");
    // Controls named in changed_at_load are skipped above; every other control must match its row.
    const auto& control = window.element<scene::Control>(row.name, row.index);
    EXPECT_EQ(control.left(), row.left);
    EXPECT_EQ(control.top(), row.top);
    EXPECT_EQ(control.width(), row.width);
    EXPECT_EQ(control.height(), row.height);
    EXPECT_EQ(control.visible(), row.visible);
    // Only the property that matters for each control type is compared; command buttons are just
    // expected to be enabled.
    scene::visit(control, scene::Overloaded{
                              [&](const scene::Label& label) { EXPECT_EQ(label.caption(), row.caption); },
                              [&](const scene::TextBox& box) { EXPECT_EQ(box.text(), row.caption); },
                              [&](const scene::Image& image) { EXPECT_EQ(image.picture(), row.picture); },
                              [&](const scene::CommandButton& button) { EXPECT_TRUE(button.enabled()); },
                          });
  }
  // The timer's name is streamed into the failure message to identify which timer differs.
  for (const scene::TimerRow& row : design.timers)
    EXPECT_EQ(window.timer(row.name).enabled(), row.enabled) << row.name;
}

} // namespace test
