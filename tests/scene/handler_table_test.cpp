// SPDX-License-Identifier: MIT
#include "support/world.h"

#include <array>
#include <gtest/gtest.h>

namespace {

using scene::Event;
using scene::Kind;

// The score row sets no kind, yet the window below looks it up as a Label, so a row without a kind
// yields a label.
constexpr std::array<scene::ElementRow, 2> elements{{
    {.name = "go", .kind = Kind::command_button, .width = 900, .height = 600, .tab_index = 0},
    {.name = "score", .top = 900, .width = 600, .height = 300, .tab_index = 1, .caption = "0"},
}};
// Enabled in the design, so beat runs from the load; the test's single 100 ms advance gives it
// exactly one tick.
constexpr std::array<scene::TimerRow, 1> timers{{{.name = "beat", .interval_ms = 100, .enabled = true}}};
const scene::WindowDesign design{
    .window = {.scale_width = 3000, .scale_height = 3000}, .elements = elements, .timers = timers};

// A window class whose handlers write down what they heard.
class Recording final : public scene::Form {
public:
  // Defined after the handler table because that table names this class's member functions and so
  // needs the class complete.
  explicit Recording(scene::Runtime& runtime, std::vector<std::string>& heard);

  void Form_Load() { heard_.push_back("load"); }
  void Form_Unload() { heard_.push_back("unload"); }
  // The second int is taken but not recorded; x and y arrive in twips, so a pointer at pixel (100,
  // 150) is written as 1500,2250, fifteen twips to the pixel.
  void Form_MouseMove(int button, int, scene::Twips x, scene::Twips y) {
    heard_.push_back("move " + std::to_string(button) + " " + std::to_string(int(x)) + "," +
                     std::to_string(int(y)));
  }
  void go_Click() {
    heard_.push_back("go");
    score.set_caption("1"); // raises score_Change
  }
  void score_Change() { heard_.push_back("score " + score.caption()); }
  void beat_Timer() { heard_.push_back("beat"); }

  // Initialised after the Form base, so the lookup runs on a window already built from the design.
  scene::Label& score = element<scene::Label>("score");

private:
  // Refers to the caller's vector, which must outlive this window.
  std::vector<std::string>& heard_;
};

// Rows without a source are the window's own events; the mouse-move row fills mouse_move instead
// of handler because its member function takes the button, a second int and two coordinates.
constexpr std::array<scene::HandlerRow<Recording>, 6> handlers{{
    {.event = Event::load, .handler = &Recording::Form_Load},
    {.event = Event::unload, .handler = &Recording::Form_Unload},
    {.event = Event::mouse_move, .mouse_move = &Recording::Form_MouseMove},
    {.source = "go", .event = Event::click, .handler = &Recording::go_Click},
    {.source = "score", .event = Event::change, .handler = &Recording::score_Change},
    {.source = "beat", .event = Event::timer, .handler = &Recording::beat_Timer},
}};

Recording::Recording(scene::Runtime& runtime, std::vector<std::string>& heard)
    : Form(runtime, design), heard_(heard) {
  // Wiring here, inside construction, connects the load row before the load event, which is why
  // "load" heads the expected list.
  wire(*this, handlers);
}

TEST(HandlerTable, EachRowConnectsItsEventToItsMemberFunction) {
  std::vector<std::string> heard;
  test::World world(
      [&heard](scene::Runtime& runtime) { return std::make_unique<Recording>(runtime, heard); });
  world.move_pointer_to(100, 150, scene::mouse_button::right);
  world.click(world.window().element<scene::CommandButton>("go"));
  world.advance_ms(100);
  world.runtime.close_requested();

  // "score 1" follows "go" because set_caption raises Change while go_Click is still running;
  // "beat" comes from the 100 ms advance and "unload" from the close request.
  EXPECT_EQ(heard, (std::vector<std::string>{"load", "move 2 1500,2250", "go", "score 1", "beat", "unload"}));
}

TEST(HandlerTable, ARowNamingNoElementOfTheDesignOrNoHandlerIsRefused) {
  constexpr std::array<scene::HandlerRow<Recording>, 1> misspelt{
      {{.source = "Go", .event = Event::click, .handler = &Recording::go_Click}}};
  // A row with a source and an event but no member function.
  constexpr std::array<scene::HandlerRow<Recording>, 1> unhandled{{{.source = "go", .event = Event::click}}};
  std::vector<std::string> heard;
  test::World world(
      [&heard](scene::Runtime& runtime) { return std::make_unique<Recording>(runtime, heard); });
  auto& window = static_cast<Recording&>(world.window());
  EXPECT_THROW(window.wire(window, misspelt), std::logic_error);
  EXPECT_THROW(window.wire(window, unhandled), std::logic_error);
}

} // namespace
