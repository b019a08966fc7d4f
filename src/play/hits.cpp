// SPDX-License-Identifier: MIT
// Hits and score: a pollutant that the missile overlaps is hidden and its
// flag set; the score is always the sum of the eight flags.
#include "game/pyonk.h"
#include "scene/numbers.h"

namespace game {

using scene::NumberText;
using scene::TextValue;

namespace {

// Overlap by a positive amount both ways: rectangles that only share an edge
// or a corner do not hit. Whether the pollutant is visible does not matter.
bool hits(const Image& missile, const Label& pollutant) {
  return missile.left() < pollutant.left() + pollutant.width() &&
         missile.left() > pollutant.left() - missile.width() &&
         missile.top() < pollutant.top() + pollutant.height() &&
         missile.top() > pollutant.top() - missile.height();
}

} // namespace

void Pyonk::test_hits_and_score() {
  for (std::size_t i = 0; i < pollutants.size(); ++i) {
    if (hits(tama, *pollutants[i])) {
      pollutants[i]->set_visible(false);
      Text1[i].set_text("1");
    }
  }
  double score = 0;
  for (const TextBox& flag : Text1)
    score += TextValue(flag.text());
  ten.set_caption(NumberText(score)); // raises ten_Change, which may end the game
}

void Pyonk::ten_Change() {
  if (TextValue(ten.caption()) >= winning_score) EndGame();
}

} // namespace game
