# SPDX-License-Identifier: MIT
"""The "H P" button after a game, on a private X server: each press starts the
desktop's opener once, with the shipped page's file URL as its one argument,
and the game goes on. The opener is a stub named xdg-open, first on PATH,
that records its arguments."""

import os
import tempfile
import unittest
import urllib.parse

from x11_session import Session, wait_until

GAME = os.environ["PYONK_BINARY"]

BLUE = (0, 0, 255)
HP_CENTRE = (671, 20)

STUB = """#!/bin/sh
# Records one call: the number of arguments, then each between markers.
{
  printf 'call %s\\n' "$#"
  for argument in "$@"; do printf '<%s>\\n' "$argument"; done
} >> "$PYONK_TEST_OPENER_RECORD"
"""


def shipped_page_url():
    data = os.path.join(os.path.dirname(os.path.dirname(os.path.realpath(GAME))), "share", "pyonk")
    return "file://" + urllib.parse.quote(os.path.join(data, "homepage", "index.html"), safe="/")


def calls(record):
    if not os.path.exists(record):
        return []
    with open(record, encoding="utf-8") as file:
        return [chunk for chunk in file.read().split("call ") if chunk]


class HomePage(unittest.TestCase):
    def test_each_press_opens_the_shipped_page_once(self):
        with tempfile.TemporaryDirectory() as stubs:
            opener = os.path.join(stubs, "xdg-open")
            with open(opener, "w", encoding="utf-8") as file:
                file.write(STUB)
            os.chmod(opener, 0o755)
            record = os.path.join(stubs, "calls")
            env = {"PATH": stubs + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
                   "PYONK_TEST_OPENER_RECORD": record,
                   # Quiet on a desktop with speakers.
                   "SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": os.path.join(stubs, "audio.raw")}

            with Session(GAME, extra_env=env) as session, tempfile.TemporaryDirectory() as elsewhere:
                session.start_game(cwd=elsewhere)
                window = session.find_window()
                wid = str(window.id)
                wait_until(lambda: session.pixel(window, 20, 600) == BLUE, what="the title screen")

                session.play_to_a_loss(window)
                self.assertEqual(calls(record), [], "opened before the button was pressed")

                expected = "1\n<" + shipped_page_url() + ">\n"
                session.xdotool("mousemove", "--window", wid, *map(str, HP_CENTRE), "click", "1")
                wait_until(lambda: len(calls(record)) == 1, what="the opener")
                self.assertEqual(calls(record), [expected])

                # Again: one more call, and the game stays as it was.
                session.xdotool("mousemove", "--window", wid, *map(str, HP_CENTRE), "click", "1")
                wait_until(lambda: len(calls(record)) == 2, what="the opener again")
                self.assertEqual(calls(record), [expected, expected])
                self.assertTrue(session.shows_h_p(window))
                self.assertIsNone(session.game.poll())

                session.ask_to_close(window)
                code, stderr = session.wait_for_exit()
                self.assertEqual(code, 0, stderr)
                self.assertNotIn("home page", stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
