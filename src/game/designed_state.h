// SPDX-License-Identifier: MIT
// The designed state of the game's window: its fonts, its pictures and the
// tables that the window is built from whenever it loads.
#pragma once

#include "scene/window_design.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

// The four designed families, spelled exactly as the design writes them.
inline constexpr std::string_view ms_pgothic = "ＭＳ Ｐゴシック";
inline constexpr std::string_view ms_pmincho = "ＭＳ Ｐ明朝";
inline constexpr std::string_view hg_pop = "HG創英角ﾎﾟｯﾌﾟ体";
inline constexpr std::string_view hgs_gothic_ub = "HGS創英角ｺﾞｼｯｸUB";

// The window's pictures, by their files in the data directory.
namespace picture {
inline constexpr scene::Picture polluted_earth = "polluted_earth.gif";
inline constexpr scene::Picture shining_earth = "shining_earth.gif";
inline constexpr scene::Picture rocket = "rocket.gif";
} // namespace picture

// The window `pyonk` itself: its caption, colour and client area.
inline constexpr scene::WindowRow window_row{.caption = "pyonk",
                                             .back_color = scene::from_bgr(0x00FF0000),
                                             .scale_width = 10710,
                                             .scale_height = 10410};

// The timers, which take part in no stacking order. The table is here rather
// than beside the elements so that the handler table can check at compile
// time that each of them has its handler.
inline constexpr std::array<scene::TimerRow, 17> designed_timers{{
    {.name = "mesT", .interval_ms = 50},
    {.name = "kira4T", .interval_ms = 115},
    {.name = "kira3T", .interval_ms = 100},
    {.name = "kira2T", .interval_ms = 105},
    {.name = "kiraT", .interval_ms = 110},
    {.name = "endT", .interval_ms = 50},
    {.name = "gamecou", .interval_ms = 1000},
    {.name = "gametime", .interval_ms = 60000},
    {.name = "tamaT", .interval_ms = 30},
    {.name = "DXN2T", .interval_ms = 300, .enabled = true},
    {.name = "SOx2T", .interval_ms = 300, .enabled = true},
    {.name = "Nox2T", .interval_ms = 300, .enabled = true},
    {.name = "Co22T", .interval_ms = 300, .enabled = true},
    {.name = "DXNT", .interval_ms = 300, .enabled = true},
    {.name = "SOxT", .interval_ms = 300, .enabled = true},
    {.name = "NOxt", .interval_ms = 300, .enabled = true},
    {.name = "Co2T", .interval_ms = 300, .enabled = true},
}};
// A timer ticks on a grid of its interval: a row without one could never be
// built.
static_assert(std::all_of(designed_timers.begin(), designed_timers.end(),
                          [](const scene::TimerRow& row) { return row.interval_ms > 0; }),
              "every timer has a positive interval");

// The whole design: the window, its 54 elements and 17 timers, its pictures
// and its tunes.
extern const scene::WindowDesign designed_state;

} // namespace game
