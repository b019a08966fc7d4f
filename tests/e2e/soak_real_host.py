# SPDX-License-Identifier: MIT
"""One real game process on a private X server playing a hundred short games
in a row: start, three missiles, the loss, play again. Every play again
builds a fresh window in the running process; the process must stay well,
say nothing on stderr and exit cleanly at the end (under LeakSanitizer, a
leak makes the exit code non-zero). Prints the resident memory at cycle 10
and at the end. Takes about a quarter of an hour: labelled long."""

import os
import sys
import unittest

from x11_session import Session, wait_until

GAME = os.environ["PYONK_BINARY"]
CYCLES = int(os.environ.get("PYONK_REAL_HOST_CYCLES", "100"))

GREEN = (0, 255, 0)      # the start button, on the title screen


def resident_kilobytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class RealHostSoak(unittest.TestCase):
    def test_a_hundred_games_and_play_agains_in_one_process(self):
        with Session(GAME, {"SDL_AUDIODRIVER": "dummy"}) as session:
            game = session.start_game()
            window = session.find_window()
            at_ten = 0
            for cycle in range(1, CYCLES + 1):
                wait_until(lambda: session.pixel(window, 329, 238) == GREEN, what=f"the title screen, cycle {cycle}")
                session.play_to_a_loss(window)
                session.xdotool("mousemove", "--window", str(window.id), "671", "52", "click", "1")  # play again
                if cycle == 10:
                    at_ten = resident_kilobytes(game.pid)
            print(f"resident memory: {at_ten} kB at cycle 10, {resident_kilobytes(game.pid)} kB at cycle {CYCLES}",
                  file=sys.stderr)
            session.ask_to_close(window)
            code, stderr = session.wait_for_exit(timeout=20)
        self.assertEqual(code, 0, stderr)
        self.assertEqual(stderr, "")


if __name__ == "__main__":
    unittest.main(verbosity=2)
