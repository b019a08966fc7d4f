// The game's one window class. Its members are the window's elements, named
// as the design names them; its handlers are named <element>_<Event> and are
// defined in the folder of the subsystem they belong to (game/, play/,
// ending/).
#pragma once

#include "scene/form.h"
#include "scene/runtime.h"

#include <memory>

namespace game {

using scene::CommandButton;
using scene::ControlArray;
using scene::Image;
using scene::Label;
using scene::TextBox;
using scene::Timer;

class Pyonk final : public scene::Form {
public:
  explicit Pyonk(scene::Runtime& runtime);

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
};

// Builds the window in its designed state, for the runtime.
std::unique_ptr<scene::Form> make_pyonk(scene::Runtime& runtime);

} // namespace game
