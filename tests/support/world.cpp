#include "support/world.h"

#include <algorithm>
#include <stdexcept>

namespace test {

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

int FixedAdvanceText::characters(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

scene::PixelSize FixedAdvanceText::measure_line(const scene::FontSpec& font, std::string_view text) {
  const int advance = font.quarter_points / 3;
  return {.width = characters(text) * advance, .height = advance};
}

World::World(scene::Runtime::WindowFactory make_window)
    : runtime({.clock = clock,
               .seeds = seeds,
               .text = text,
               .music = music,
               .shell = shell,
               .window_handle = 0x5eed},
              std::move(make_window)) {
  runtime.start();
}

scene::Form& World::window() const {
  if (!runtime.window()) throw std::logic_error("no window is loaded");
  return *runtime.window();
}

void World::advance_ms(std::int64_t ms) {
  const std::int64_t until = clock.now + ms;
  for (auto due = runtime.next_timer_deadline_ms(); due && *due <= until;
       due = runtime.next_timer_deadline_ms()) {
    clock.now = std::max(clock.now, *due);
    runtime.deliver_due_timers();
  }
  clock.now = until;
}

void World::move_pointer_to(int x_pixels, int y_pixels, int buttons) {
  runtime.pointer_moved(x_pixels, y_pixels, buttons, 0);
}

void World::click_at(int x_pixels, int y_pixels) {
  runtime.pointer_moved(x_pixels, y_pixels, 0, 0);
  runtime.pointer_pressed(x_pixels, y_pixels);
  runtime.pointer_released(x_pixels, y_pixels);
}

void World::click(const scene::Control& control) {
  click_at(centre_x_pixels(control), centre_y_pixels(control));
}

void World::tap(scene::Key key, bool shift) {
  runtime.key_pressed(key, shift);
  runtime.key_released(key);
}

int centre_x_pixels(const scene::Control& control) {
  return static_cast<int>((control.left() + control.width() / 2) / scene::twips_per_pixel);
}

int centre_y_pixels(const scene::Control& control) {
  return static_cast<int>((control.top() + control.height() / 2) / scene::twips_per_pixel);
}

} // namespace test

namespace test {

std::unique_ptr<scene::Form> plain_window(scene::Runtime& runtime) {
  return std::make_unique<scene::Form>(runtime);
}

} // namespace test
