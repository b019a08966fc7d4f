// SPDX-License-Identifier: MIT
#include "game/designed_state.h"
#include "game/pyonk.h"
#include "support/world.h"

#include <gtest/gtest.h>

namespace {

// Each member of the window class must be the element of its own name: a
// swapped pair would send one pollutant's hit to another's flag.
TEST(PyonkWindow, EachMemberIsTheElementOfItsName) {
  // The world is built from game::make_pyonk and its window is viewed as a Pyonk, so each member
  // can be reached by its field and asked for its name.
  test::World world(game::make_pyonk);
  auto& w = world.window_as<game::Pyonk>();

  // Each address is paired with the name its control must report, and the names are compared
  // exactly, case included.
  const std::pair<const scene::Control*, std::string_view> members[] = {
      {&w.tai, "tai"},   {&w.tai2, "tai2"},   {&w.mes, "mes"},   {&w.mes2, "mes2"}, {&w.cou, "cou"},
      {&w.ten, "ten"},   {&w.zan, "zan"},     {&w.CO2, "CO2"},   {&w.CO22, "CO22"}, {&w.SOx, "SOx"},
      {&w.SOx2, "SOx2"}, {&w.NOx, "NOx"},     {&w.NOx2, "NOx2"}, {&w.DXN, "DXN"},   {&w.DXN2, "DXN2"},
      {&w.tama, "tama"}, {&w.st, "st"},       {&w.ed, "ed"},     {&w.re, "re"},     {&w.Command1, "Command1"},
      {&w.dai, "dai"},   {&w.Text2, "Text2"},
  };
  for (const auto& [member, name] : members)
    EXPECT_EQ(member->name(), name);

  const std::pair<const scene::Timer*, std::string_view> timers[] = {
      {&w.mesT, "mesT"},     {&w.kiraT, "kiraT"}, {&w.kira2T, "kira2T"},   {&w.kira3T, "kira3T"},
      {&w.kira4T, "kira4T"}, {&w.endT, "endT"},   {&w.gamecou, "gamecou"}, {&w.gametime, "gametime"},
      {&w.tamaT, "tamaT"},   {&w.Co2T, "Co2T"},   {&w.Co22T, "Co22T"},     {&w.SOxT, "SOxT"},
      {&w.SOx2T, "SOx2T"},   {&w.NOxt, "NOxt"},   {&w.Nox2T, "Nox2T"},     {&w.DXNT, "DXNT"},
      {&w.DXN2T, "DXN2T"},
  };
  for (const auto& [timer, name] : timers)
    EXPECT_EQ(timer->name(), name);

  // The kira and kira4 groups share one name across their five elements, so only the index tells
  // kira4's elements apart; Text1's eight elements are checked by index alone.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(w.kira[i].name(), "kira");
    EXPECT_EQ(w.kira4[i].name(), "kira4");
    EXPECT_EQ(w.kira4[i].index(), i);
  }
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(w.Text1[i].index(), i);
  // The two Erath elements must hold different pictures, polluted at 0 and shining at 1, so their
  // order is part of the check.
  EXPECT_EQ(w.Erath[0].picture(), game::picture::polluted_earth);
  EXPECT_EQ(w.Erath[1].picture(), game::picture::shining_earth);
  EXPECT_EQ(w.han[1].caption(), "基数");
}

} // namespace
