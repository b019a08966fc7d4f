// SPDX-License-Identifier: MIT
// The game's one window class. Its members are the window's elements, named
// as the design names them; its handlers are named <element>_<Event>, wired
// from the table in pyonk.cpp and defined in the folder of the subsystem they
// belong to (game/, play/, ending/).
#pragma once

#include "scene/form.h"
#include "scene/runtime.h"

#include <array>
#include <memory>
#include <string_view>

namespace game {

using scene::CommandButton;
using scene::ControlArray;
using scene::Image;
using scene::Label;
using scene::TextBox;
using scene::Timer;
using scene::Twips;

class Pyonk final : public scene::Form {
public:
  explicit Pyonk(scene::Runtime& runtime);

  // The score at which a game is won: every pollutant hit.
  static constexpr int winning_score = 8;

  // Labels.
  Label& tai = element<Label>("tai");                          // the title screen's instructions
  Label& tai2 = element<Label>("tai2");                        // the key to the pollutants' names
  Label& mes = element<Label>("mes");                          // the win's closing message, a marquee
  Label& mes2 = element<Label>("mes2");                        // the words after a loss, drawn at random
  Label& cou = element<Label>("cou");                          // the seconds left in the game
  Label& ten = element<Label>("ten");                          // the score, pollutants hit
  Label& zan = element<Label>("zan");                          // the missiles left
  ControlArray<Label, 2> han = control_array<Label, 2>("han"); // "基数" beside zan and "点数" beside ten
  Label& CO2 = element<Label>("CO2");   // carbon dioxide, a pollutant: drifts until hit
  Label& CO22 = element<Label>("CO22"); // carbon dioxide, the second
  Label& SOx = element<Label>("SOx");   // sulphur oxides
  Label& SOx2 = element<Label>("SOx2"); // sulphur oxides, the second
  Label& NOx = element<Label>("NOx");   // nitrogen oxides
  Label& NOx2 = element<Label>("NOx2"); // nitrogen oxides, the second
  Label& DXN = element<Label>("DXN");   // dioxins
  Label& DXN2 = element<Label>("DXN2"); // dioxins, the second
  ControlArray<Label, 5> kira = control_array<Label, 5>("kira");   // the win's sparkles, first group of five
  ControlArray<Label, 5> kira2 = control_array<Label, 5>("kira2"); // the sparkles' second group
  ControlArray<Label, 5> kira3 = control_array<Label, 5>("kira3"); // the sparkles' third group
  ControlArray<Label, 5> kira4 = control_array<Label, 5>("kira4"); // the sparkles' fourth group

  // Images.
  ControlArray<Image, 2> Erath = control_array<Image, 2>("Erath"); // the Earth: polluted, then shining
  Image& tama = element<Image>("tama");                            // the missile

  // Command buttons.
  CommandButton& st = element<CommandButton>("st");             // 開始, start a game
  CommandButton& ed = element<CommandButton>("ed");             // 終了, quit
  CommandButton& re = element<CommandButton>("re");             // もう一回, play again
  CommandButton& Command1 = element<CommandButton>("Command1"); // H P, the maker's home page
  CommandButton& dai = element<CommandButton>("dai");           // the launcher: follows the pointer, fires

  // Text boxes: storage cells, hidden at all times.
  TextBox& Text2 = element<TextBox>("Text2");                          // the closing message that mes shows
  ControlArray<TextBox, 8> Text1 = control_array<TextBox, 8>("Text1"); // each pollutant's hit flag

  // Timers.
  Timer& mesT = timer("mesT");         // moves the marquee
  Timer& kiraT = timer("kiraT");       // twinkles kira
  Timer& kira2T = timer("kira2T");     // twinkles kira2
  Timer& kira3T = timer("kira3T");     // twinkles kira3
  Timer& kira4T = timer("kira4T");     // twinkles kira4
  Timer& endT = timer("endT");         // the win's Earth: narrows, then sinks to the middle
  Timer& gamecou = timer("gamecou");   // counts cou down each second
  Timer& gametime = timer("gametime"); // the game's minute
  Timer& tamaT = timer("tamaT");       // moves the missile in flight
  Timer& Co2T = timer("Co2T");         // drifts CO2
  Timer& Co22T = timer("Co22T");       // drifts CO22
  Timer& SOxT = timer("SOxT");         // drifts SOx
  Timer& SOx2T = timer("SOx2T");       // drifts SOx2
  Timer& NOxt = timer("NOxt");         // drifts NOx
  Timer& Nox2T = timer("Nox2T");       // drifts NOx2
  Timer& DXNT = timer("DXNT");         // drifts DXN
  Timer& DXN2T = timer("DXN2T");       // drifts DXN2

  // The eight pollutants in the order of their hit flags Text1(0) to Text1(7),
  // which is also the order in which the missile is tested against them.
  const std::array<Label*, 8> pollutants{&CO2, &CO22, &SOx, &SOx2, &NOx, &NOx2, &DXN, &DXN2};

  // The game's course (game/).
  void Form_Load();
  void Form_Unload();
  void st_Click();
  void gamecou_Timer();
  void gametime_Timer();
  void EndGame();
  void re_Click();
  void ed_Click();
  void Command1_Click();

  // Play (play/).
  void Form_MouseMove(int Button, int Shift, Twips X, Twips Y);
  void dai_Click();
  void tamaT_Timer();
  void ten_Change();
  void Co2T_Timer();
  void Co22T_Timer();
  void SOxT_Timer();
  void SOx2T_Timer();
  void NOxt_Timer();
  void Nox2T_Timer();
  void DXNT_Timer();
  void DXN2T_Timer();

  // The win ending (ending/).
  void endT_Timer();
  void StartSparkles();
  void kiraT_Timer();
  void kira2T_Timer();
  void kira3T_Timer();
  void kira4T_Timer();
  void mesT_Timer();

private:
  // game/
  void show_the_win();
  void show_the_loss();
  void play_tune(const scene::TuneRow& tune);
  void close_tune(const scene::TuneRow& tune);

  // play/
  void drift(Label& pollutant);
  void jump(Label& pollutant);
  void move_missile();
  void reload();
  void test_hits_and_score();

  // ending/
  void twinkle(const ControlArray<Label, 5>& group);
};

// Builds the window in its designed state, for the runtime.
std::unique_ptr<scene::Form> make_pyonk(scene::Runtime& runtime);

} // namespace game
