# SPDX-License-Identifier: MIT
"""The real game under valgrind's memcheck: the start, a game with its
music and three shots, play again and the close box, with SDL's dummy audio.
Memcheck sees what the sanitizers cannot, reads and writes of freed or
uninitialised memory inside SDL and the other libraries that are not built
with them, such as a texture destroyed after the renderer that owned it. Any
error fails the test; leaks are LeakSanitizer's business in the sanitizer
run."""

import os
import unittest

from x11_session import Session, audio_threads, wait_until

GAME = os.environ["PYONK_BINARY"]

BLUE = (0, 0, 255)
GREEN = (0, 255, 0)  # the start button, on the title screen
ERRORS = 99  # the exit status that valgrind gives when it found an error

# Everything runs tens of times slower under memcheck.
SLOW = 120.0


class UnderMemcheck(unittest.TestCase):
    def test_start_a_game_play_again_and_close_without_an_error(self):
        memcheck = ["valgrind", f"--error-exitcode={ERRORS}", "--leak-check=no", "--num-callers=40"]
        with Session(GAME, {"SDL_AUDIODRIVER": "dummy"}) as session:
            game = session.start_game(under=memcheck)
            window = session.find_window(timeout=SLOW)
            wait_until(lambda: session.pixel(window, 20, 600) == BLUE, timeout=SLOW, what="the title screen")
            session.play_to_a_loss(window, timeout=SLOW)  # three shots
            session.xdotool("mousemove", "--window", str(window.id), "671", "52", "click", "1")  # play again
            wait_until(lambda: session.pixel(window, 329, 238) == GREEN, timeout=SLOW, what="the title again")
            # With the device closed, the close box takes the teardown's whole
            # path, the music worker's included.
            wait_until(lambda: not audio_threads(game.pid), timeout=SLOW, what="the losing tune to end")

            session.ask_to_close(window)
            code, stderr = session.wait_for_exit(timeout=SLOW)
        self.assertEqual(code, 0, stderr)
        self.assertIn("ERROR SUMMARY: 0 errors", stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
