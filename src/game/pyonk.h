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
  Label& tai = element<Label>("tai");
  Label& tai2 = element<Label>("tai2");
  Label& mes = element<Label>("mes");
  Label& mes2 = element<Label>("mes2");
  Label& cou = element<Label>("cou");
  Label& ten = element<Label>("ten");
  Label& zan = element<Label>("zan");
  ControlArray<Label, 2> han = control_array<Label, 2>("han");
  Label& CO2 = element<Label>("CO2");
  Label& CO22 = element<Label>("CO22");
  Label& SOx = element<Label>("SOx");
  Label& SOx2 = element<Label>("SOx2");
  Label& NOx = element<Label>("NOx");
  Label& NOx2 = element<Label>("NOx2");
  Label& DXN = element<Label>("DXN");
  Label& DXN2 = element<Label>("DXN2");
  ControlArray<Label, 5> kira = control_array<Label, 5>("kira");
  ControlArray<Label, 5> kira2 = control_array<Label, 5>("kira2");
  ControlArray<Label, 5> kira3 = control_array<Label, 5>("kira3");
  ControlArray<Label, 5> kira4 = control_array<Label, 5>("kira4");

  // Images.
  ControlArray<Image, 2> Erath = control_array<Image, 2>("Erath");
  Image& tama = element<Image>("tama");

  // Command buttons.
  CommandButton& st = element<CommandButton>("st");
  CommandButton& ed = element<CommandButton>("ed");
  CommandButton& re = element<CommandButton>("re");
  CommandButton& Command1 = element<CommandButton>("Command1");
  CommandButton& dai = element<CommandButton>("dai");

  // Text boxes: storage cells, hidden at all times.
  TextBox& Text2 = element<TextBox>("Text2");
  ControlArray<TextBox, 8> Text1 = control_array<TextBox, 8>("Text1");

  // Timers.
  Timer& mesT = timer("mesT");
  Timer& kiraT = timer("kiraT");
  Timer& kira2T = timer("kira2T");
  Timer& kira3T = timer("kira3T");
  Timer& kira4T = timer("kira4T");
  Timer& endT = timer("endT");
  Timer& gamecou = timer("gamecou");
  Timer& gametime = timer("gametime");
  Timer& tamaT = timer("tamaT");
  Timer& Co2T = timer("Co2T");
  Timer& Co22T = timer("Co22T");
  Timer& SOxT = timer("SOxT");
  Timer& SOx2T = timer("SOx2T");
  Timer& NOxt = timer("NOxt");
  Timer& Nox2T = timer("Nox2T");
  Timer& DXNT = timer("DXNT");
  Timer& DXN2T = timer("DXN2T");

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
