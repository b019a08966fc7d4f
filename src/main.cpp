// Wires the SDL host to the game's window and runs it.
#include <cstdio>

int main() {
  std::fputs("pyonk: the scene model is built; the game window comes next.\n", stderr);
  return 0;
}
