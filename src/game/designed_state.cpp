// SPDX-License-Identifier: MIT
// The designed state of the window `pyonk`: the title screen. Rows are in
// stacking order, front (first row) to back; buttons and text boxes lie above
// every label and image whatever their row. Colours are written as the design
// stores them, &H00BBGGRR&.
#include "game/designed_state.h"

#include "game/tunes.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace game {

namespace {

using scene::Alignment;
using scene::BackStyle;
using scene::ButtonStyle;
using scene::ElementRow;
using scene::FontSpec;
using scene::from_bgr;
using scene::Kind;
using scene::Look;
using scene::TimerRow;
using scene::Twips;

// Most fonts in the design are built here, bold unless asked otherwise and always upright unless
// asked: re's pgothic(45, false) is the one face that is not bold, and cou's pgothic(105, true,
// true) is the one italic. The pollutants, the sparkles, mes and mes2 build their fonts directly
// instead.
constexpr FontSpec pgothic(int quarter_points, bool bold = true, bool italic = false) {
  return {.family = ms_pgothic, .quarter_points = quarter_points, .bold = bold, .italic = italic};
}

// Fore colour and alignment keep their defaults. The graphical style is what lets back_color paint
// the face. For example, ed's 0x000080FF reads as BB=00, GG=80, RR=FF, an orange face, while st's
// 0x0000FF00 is green.
constexpr Look graphical_button(std::uint32_t face_bgr, FontSpec font) {
  return {.back_color = from_bgr(face_bgr), .font = font, .style = ButtonStyle::graphical};
}

// The eight pollutant labels differ only in their text colour. All are centred and auto-sized in
// hg_pop at 144 quarter points, the largest size in the design.
constexpr Look pollutant(std::uint32_t text_bgr) {
  return {.fore_color = from_bgr(text_bgr),
          .alignment = Alignment::center,
          .auto_size = true,
          .font = {.family = hg_pop, .quarter_points = 144}};
}

// White text shared by all twenty sparkles. This is the design's only use of ms_pmincho.
constexpr Look sparkle{.fore_color = from_bgr(0x00FFFFFF),
                       .auto_size = true,
                       .font = {.family = ms_pmincho, .quarter_points = 87, .bold = true}};

// Cyan: 0x00FFFF00 reads as BB=FF, GG=FF, RR=00. It is auto-sized and shared by the two han
// labels.
constexpr Look heading{.fore_color = from_bgr(0x00FFFF00),
                       .alignment = Alignment::center,
                       .auto_size = true,
                       .font = pgothic(87)};

// The same cyan as heading but without auto_size. It is shared by zan and ten, whose captions the
// game rewrites as numbers.
constexpr Look counter{
    .fore_color = from_bgr(0x00FFFF00), .alignment = Alignment::center, .font = pgothic(96)};

// A sparkle: the full-width plus sign, hidden until the ending.
constexpr ElementRow sparkle_row(std::string_view name, int index, Twips left, Twips top, int tab_index) {
  // Every sparkle has the same size and look; only its group, index, place and tab index vary.
  // Within a group the rows come in stacking order, not index order: kira3 runs 2, 3, 4, 1, 0.
  return {.name = name,
          .index = index,
          .left = left,
          .top = top,
          .width = 450,
          .height = 435,
          .visible = false,
          .tab_index = tab_index,
          .caption = "＋",
          .look = sparkle};
}

// The index is left unset because each pollutant is a single element, not a control array member.
constexpr ElementRow pollutant_row(std::string_view name, Twips left, Twips top, int tab_index,
                                   std::string_view caption, std::uint32_t text_bgr) {
  // The name and the caption are separate arguments so that the second of each pair shows the same
  // text as the first: CO22 still reads "CO2".
  return {.name = name,
          .left = left,
          .top = top,
          .width = 1080,
          .height = 720,
          .tab_index = tab_index,
          .caption = caption,
          .look = pollutant(text_bgr)};
}

// A hit flag: a hidden text box holding "0" or "1".
constexpr ElementRow flag_row(int index, Twips left, Twips top) {
  // tab_index is 10 plus the index, so Text1(0) to Text1(7) take 10 to 17 whatever order their
  // rows appear in. The rows are listed 7 down to 0, which puts Text1(7) in front. Text1(0) starts
  // at left -240, partly outside the window.
  return {.name = "Text1",
          .index = index,
          .kind = Kind::text_box,
          .left = left,
          .top = top,
          .width = 465,
          .height = 465,
          .visible = false,
          .tab_index = 10 + index,
          .caption = "0"};
}

// The pollutants' text colours in the design's BGR order: red 0x000000FF is RR=FF, and orange
// 0x000080FF is BB=00, GG=80, RR=FF. Both copies of each gas use the same colour.
constexpr std::uint32_t red = 0x000000FF, yellow = 0x0000FFFF, magenta = 0x00FF00FF, orange = 0x000080FF;

// Rows that name no kind are labels: the 37 labels counted below are exactly the rows without
// .kind. Erath(1) lies hidden in front of Erath(0), and at a win Erath(0) takes Erath(1)'s shining
// picture. Erath(0) is the last row but one, so almost every element is drawn over it.
constexpr std::array<ElementRow, 54> rows{{
    {.name = "Text2",
     .kind = Kind::text_box,
     .left = 120,
     .top = 7740,
     .width = 615,
     .height = 345,
     .visible = false,
     .tab_index = 50,
     .caption = "これからも地球を大切に！水を大切に！電気を大切に！思いやりを大切に！"},
    {.name = "re",
     .kind = Kind::command_button,
     .left = 9570,
     .top = 600,
     .width = 1005,
     .height = 375,
     .visible = false,
     .tab_index = 26,
     .caption = "もう一回",
     // Its stored back colour is magenta, but a standard button never shows it.
     .look = {.back_color = from_bgr(0x00FF00FF), .font = pgothic(45, false)}},
    {.name = "ed",
     .kind = Kind::command_button,
     .left = 5678,
     .top = 3450,
     .width = 1275,
     .height = 645,
     .tab_index = 25,
     .caption = "終　了",
     .look = graphical_button(0x000080FF, pgothic(57))},
    {.name = "st",
     .kind = Kind::command_button,
     .left = 3758,
     .top = 3450,
     .width = 1275,
     .height = 645,
     .tab_index = 24,
     .caption = "開  始",
     .look = graphical_button(0x0000FF00, pgothic(57))},
    {.name = "Command1",
     .kind = Kind::command_button,
     .left = 9570,
     .top = 120,
     .width = 1005,
     .height = 375,
     .visible = false,
     .tab_index = 23,
     .caption = "H P",
     .look = graphical_button(0x00FF00FF, pgothic(48))},
    flag_row(7, 3390, 8550),
    flag_row(6, 2940, 8490),
    flag_row(5, 2520, 8520),
    flag_row(4, 2070, 8430),
    flag_row(3, 1440, 8400),
    flag_row(2, 870, 8430),
    flag_row(1, 300, 8370),
    flag_row(0, -240, 8400),
    {.name = "dai",
     .kind = Kind::command_button,
     .left = 4928,
     .top = 9120,
     .width = 855,
     .height = 495,
     .visible = false,
     .tab_index = 4,
     .caption = "Pyonk",
     .look = {.font = pgothic(57)}},
    {.name = "tai2",
     .left = 1440,
     .top = 3270,
     .width = 2085,
     .height = 990,
     .tab_index = 49,
     .caption = "CO2=二酸化炭素　SOx=硫黄酸化物　NOx=窒素酸化物　DXN=ダイオキシン",
     .look = {.font = pgothic(48)}},
    {.name = "mes2",
     .left = 4455,
     .top = 6750,
     .width = 1815,
     .height = 435,
     .visible = false,
     .tab_index = 48,
     .caption = "ざんねん",
     .look = {.fore_color = from_bgr(0x0000FFFF),
              .alignment = Alignment::center,
              .auto_size = true,
              .font = {.family = hg_pop, .quarter_points = 87}}},
    {.name = "mes",
     .left = 10380,
     .top = 1170,
     .width = 18900,
     .height = 525,
     .visible = false,
     .tab_index = 47,
     .caption = "これからも地球を大切に！・水を大切に！・電気を大切に！・物をたいせつに！",
     .look = {.fore_color = from_bgr(0x0000FF00),
              .alignment = Alignment::right,
              .auto_size = true,
              .font = {.family = hgs_gothic_ub, .quarter_points = 105}}},
    sparkle_row("kira3", 2, 5430, 3450, 46),
    sparkle_row("kira3", 3, 5910, 6030, 45),
    sparkle_row("kira4", 4, 7410, 7320, 44),
    sparkle_row("kira4", 3, 7410, 5700, 43),
    sparkle_row("kira4", 2, 6120, 4530, 42),
    sparkle_row("kira4", 1, 7590, 4020, 41),
    sparkle_row("kira4", 0, 6840, 3150, 40),
    sparkle_row("kira3", 4, 6000, 7290, 39),
    sparkle_row("kira3", 1, 6450, 3960, 38),
    sparkle_row("kira3", 0, 6090, 2340, 37),
    sparkle_row("kira2", 4, 4590, 7530, 36),
    sparkle_row("kira2", 3, 4470, 6360, 35),
    sparkle_row("kira2", 2, 4620, 4680, 34),
    sparkle_row("kira2", 1, 4440, 3600, 33),
    sparkle_row("kira2", 0, 4620, 2520, 32),
    sparkle_row("kira", 4, 3240, 6990, 31),
    sparkle_row("kira", 3, 2970, 5790, 30),
    sparkle_row("kira", 2, 3510, 4904, 29),
    sparkle_row("kira", 1, 2970, 4020, 28),
    sparkle_row("kira", 0, 3510, 3150, 27),
    {.name = "Erath",
     .index = 1,
     .kind = Kind::image,
     .left = 9000,
     .top = 5340,
     .width = 1365,
     .height = 1365,
     .visible = false,
     .picture = picture::shining_earth},
    {.name = "tai",
     .left = 1320,
     .top = 1230,
     .width = 8040,
     .height = 3255,
     .tab_index = 22,
     .caption = "地球で多すぎるガスや有害な物質をすべて消して、地球を輝かせましょう。"
                "　制限時間は６０秒・３基数・マウスで移動・スペースキーかPyonkボタンで発射",
     .look = {.fore_color = from_bgr(0x00008000),
              .back_color = from_bgr(0x00FFFF80),
              .back_style = BackStyle::opaque,
              .alignment = Alignment::center,
              .font = pgothic(96)}},
    {.name = "han",
     .index = 1,
     .left = 5438,
     .top = 60,
     .width = 915,
     .height = 435,
     .tab_index = 20,
     .caption = "基数",
     .look = heading},
    {.name = "han",
     .index = 0,
     .left = 3548,
     .top = 60,
     .width = 915,
     .height = 435,
     .tab_index = 19,
     .caption = "点数",
     .look = heading},
    {.name = "zan",
     .left = 6518,
     .top = 60,
     .width = 645,
     .height = 435,
     .tab_index = 18,
     .caption = "3",
     .look = counter},
    {.name = "ten",
     .left = 4628,
     .top = 60,
     .width = 645,
     .height = 435,
     .tab_index = 9,
     .caption = "0",
     .look = counter},
    pollutant_row("DXN2", 7560, 2670, 8, "DXN", orange),
    pollutant_row("SOx2", 6090, 3450, 7, "SOx", yellow),
    pollutant_row("NOx2", 6630, 1320, 6, "NOx", magenta),
    pollutant_row("CO22", 5100, 2220, 5, "CO2", red),
    {.name = "tama",
     .kind = Kind::image,
     .left = 5070,
     .top = 7830,
     .width = 585,
     .height = 1275,
     .visible = false,
     .picture = picture::rocket},
    pollutant_row("DXN", 4440, 960, 3, "DXN", orange),
    pollutant_row("SOx", 2880, 1500, 2, "SOx", yellow),
    pollutant_row("NOx", 3750, 3450, 1, "NOx", magenta),
    pollutant_row("CO2", 2220, 2610, 0, "CO2", red),
    {.name = "Erath",
     .index = 0,
     .kind = Kind::image,
     .left = -30,
     .top = 0,
     .width = 10695,
     .height = 5655,
     .picture = picture::polluted_earth},
    {.name = "cou",
     .left = 4913,
     .top = 5790,
     .width = 885,
     .height = 525,
     .visible = false,
     .tab_index = 21,
     .caption = "60",
     .look = {.fore_color = from_bgr(0x008080FF),
              .alignment = Alignment::center,
              .font = pgothic(105, true, true)}},
}};

// std::count_if is constexpr from C++20, so these counts are taken at compile time.
constexpr auto count_of(Kind kind) {
  return std::count_if(rows.begin(), rows.end(), [kind](const ElementRow& row) { return row.kind == kind; });
}

// The four counts sum to 54, the array's size. A row whose kind is changed or left off therefore
// trips one of these checks, and adding a row means raising its count here.
static_assert(count_of(Kind::label) == 37);
static_assert(count_of(Kind::image) == 3);
static_assert(count_of(Kind::command_button) == 5);
static_assert(count_of(Kind::text_box) == 9);
// The eight pollutant movers run from the load.
static_assert(std::count_if(designed_timers.begin(), designed_timers.end(),
                            [](const TimerRow& row) { return row.enabled; }) == 8);

// One entry for each picture file that a row names: Erath(0) uses the polluted Earth, Erath(1) the
// shining Earth, and tama the rocket.
constexpr std::array<scene::Picture, 3> pictures{picture::polluted_earth, picture::shining_earth,
                                                 picture::rocket};

} // namespace

// This is the one definition of the design declared in the header. The tables above stay in this
// file's unnamed namespace and are reached elsewhere only through it; Pyonk's constructor hands it
// to Form.
const scene::WindowDesign designed_state{
    .window = window_row, .elements = rows, .timers = designed_timers, .pictures = pictures, .tunes = tunes};

} // namespace game
