#include "game/pyonk.h"

#include "game/designed_state.h"

namespace game {

Pyonk::Pyonk(scene::Runtime& runtime) : Form(runtime, designed_state) {
  wire_handlers();
}

// Connects every event that the game handles to its handler.
void Pyonk::wire_handlers() {
  on_load([this] { Form_Load(); });
  on_unload([this] { Form_Unload(); });
  on_mouse_move([this](const scene::MouseMove& m) { Form_MouseMove(m.button, m.shift, m.x, m.y); });

  st.on_click([this] { st_Click(); });
  ed.on_click([this] { ed_Click(); });
  re.on_click([this] { re_Click(); });
  Command1.on_click([this] { Command1_Click(); });
  dai.on_click([this] { dai_Click(); });
  ten.on_change([this] { ten_Change(); });

  gamecou.on_timer([this] { gamecou_Timer(); });
  gametime.on_timer([this] { gametime_Timer(); });
  tamaT.on_timer([this] { tamaT_Timer(); });
  Co2T.on_timer([this] { Co2T_Timer(); });
  Co22T.on_timer([this] { Co22T_Timer(); });
  SOxT.on_timer([this] { SOxT_Timer(); });
  SOx2T.on_timer([this] { SOx2T_Timer(); });
  NOxt.on_timer([this] { NOxt_Timer(); });
  Nox2T.on_timer([this] { Nox2T_Timer(); });
  DXNT.on_timer([this] { DXNT_Timer(); });
  DXN2T.on_timer([this] { DXN2T_Timer(); });
  endT.on_timer([this] { endT_Timer(); });
  kiraT.on_timer([this] { kiraT_Timer(); });
  kira2T.on_timer([this] { kira2T_Timer(); });
  kira3T.on_timer([this] { kira3T_Timer(); });
  kira4T.on_timer([this] { kira4T_Timer(); });
  mesT.on_timer([this] { mesT_Timer(); });
}

std::unique_ptr<scene::Form> make_pyonk(scene::Runtime& runtime) {
  return std::make_unique<Pyonk>(runtime);
}

} // namespace game
