// SPDX-License-Identifier: MIT
// The window class's construction and its handler table: which member
// function handles which event of which element or timer.
#include "game/pyonk.h"

#include "game/designed_state.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

using scene::Event;
using Row = scene::HandlerRow<Pyonk>;

// Every event that the game handles, one row each.
constexpr auto handlers = std::to_array<Row>({
    {.event = Event::load, .handler = &Pyonk::Form_Load},
    {.event = Event::unload, .handler = &Pyonk::Form_Unload},
    {.event = Event::mouse_move, .mouse_move = &Pyonk::Form_MouseMove},

    {.source = "st", .event = Event::click, .handler = &Pyonk::st_Click},
    {.source = "ed", .event = Event::click, .handler = &Pyonk::ed_Click},
    {.source = "re", .event = Event::click, .handler = &Pyonk::re_Click},
    {.source = "Command1", .event = Event::click, .handler = &Pyonk::Command1_Click},
    {.source = "dai", .event = Event::click, .handler = &Pyonk::dai_Click},
    {.source = "ten", .event = Event::change, .handler = &Pyonk::ten_Change},

    {.source = "gamecou", .event = Event::timer, .handler = &Pyonk::gamecou_Timer},
    {.source = "gametime", .event = Event::timer, .handler = &Pyonk::gametime_Timer},
    {.source = "tamaT", .event = Event::timer, .handler = &Pyonk::tamaT_Timer},
    {.source = "Co2T", .event = Event::timer, .handler = &Pyonk::Co2T_Timer},
    {.source = "Co22T", .event = Event::timer, .handler = &Pyonk::Co22T_Timer},
    {.source = "SOxT", .event = Event::timer, .handler = &Pyonk::SOxT_Timer},
    {.source = "SOx2T", .event = Event::timer, .handler = &Pyonk::SOx2T_Timer},
    {.source = "NOxt", .event = Event::timer, .handler = &Pyonk::NOxt_Timer},
    {.source = "Nox2T", .event = Event::timer, .handler = &Pyonk::Nox2T_Timer},
    {.source = "DXNT", .event = Event::timer, .handler = &Pyonk::DXNT_Timer},
    {.source = "DXN2T", .event = Event::timer, .handler = &Pyonk::DXN2T_Timer},
    {.source = "endT", .event = Event::timer, .handler = &Pyonk::endT_Timer},
    {.source = "kiraT", .event = Event::timer, .handler = &Pyonk::kiraT_Timer},
    {.source = "kira2T", .event = Event::timer, .handler = &Pyonk::kira2T_Timer},
    {.source = "kira3T", .event = Event::timer, .handler = &Pyonk::kira3T_Timer},
    {.source = "kira4T", .event = Event::timer, .handler = &Pyonk::kira4T_Timer},
    {.source = "mesT", .event = Event::timer, .handler = &Pyonk::mesT_Timer},
});

// Counts the handler table's timer rows whose source spells the timer's name exactly. Requiring
// exactly one catches both a timer with no handler and a timer wired twice. Case matters: the
// timer Nox2T is wired as "Nox2T", so a row written "NOx2T" would count zero and stop the build.
constexpr bool has_one_handler(const scene::TimerRow& timer) {
  return std::count_if(handlers.begin(), handlers.end(), [&](const Row& row) {
           return row.event == Event::timer && row.source == timer.name;
         }) == 1;
}

// This checks all 17 designed timers. The load, unload, mouse, click and change rows are not
// checked here.
static_assert(std::all_of(designed_timers.begin(), designed_timers.end(), has_one_handler),
              "every timer of the window has exactly one handler");

} // namespace

// Form is built from designed_state before any member, so the element and timer references
// declared in pyonk.h find their elements. wire runs in the constructor body, after those members
// exist, and connects the table's handlers to this window.
Pyonk::Pyonk(scene::Runtime& runtime) : Form(runtime, designed_state) {
  wire(*this, handlers);
}

// Returns the window as its base class, owned by the caller. Each call builds a new window in its
// designed state.
std::unique_ptr<scene::Form> make_pyonk(scene::Runtime& runtime) {
  return std::make_unique<Pyonk>(runtime);
}

} // namespace game
