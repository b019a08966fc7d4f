#include "game/pyonk.h"

namespace game {

Pyonk::Pyonk(scene::Runtime& runtime) : Form(runtime) {}

std::unique_ptr<scene::Form> make_pyonk(scene::Runtime& runtime) {
  return std::make_unique<Pyonk>(runtime);
}

} // namespace game
