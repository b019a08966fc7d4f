# SPDX-License-Identifier: MIT
"""The game's music on SDL's disk audio driver, which writes what a sound card
would play into a file in real time: the title screen keeps the device
closed, a game plays the game music, a lost game the losing tune, after which
the device closes again; and the close box during play stops the music and
ends the program promptly."""

import array
import math
import os
import tempfile
import time
import unittest

from x11_session import Session, audio_threads, wait_until

GAME = os.environ["PYONK_BINARY"]

BLUE = (0, 0, 255)
BYTES_PER_SECOND = 44100 * 2 * 2  # 16-bit stereo


def loudness(path, start_seconds=0.0):
    """Seconds written and the RMS level (of full scale) from start_seconds on."""
    with open(path, "rb") as file:
        data = file.read()
    samples = array.array("h")
    samples.frombytes(data[int(start_seconds * BYTES_PER_SECOND) // 4 * 4:len(data) // 2 * 2])
    rms = math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768 if samples else 0.0
    return len(data) / BYTES_PER_SECOND, rms


class Music(unittest.TestCase):
    def run_game(self, work):
        audio = os.path.join(work, "audio.raw")
        session = Session(GAME, extra_env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio})
        return session, audio

    def test_title_silent_game_music_losing_tune_then_device_closed(self):
        with tempfile.TemporaryDirectory() as work:
            session, audio = self.run_game(work)
            with session:
                game = session.start_game(cwd=work)
                window = session.find_window()
                wid = str(window.id)
                wait_until(lambda: session.pixel(window, 20, 600) == BLUE, what="the title screen")
                wait_until(lambda: not audio_threads(game.pid), what="the device to close after loading")

                session.xdotool("key", "--window", wid, "space")
                wait_until(lambda: audio_threads(game.pid), what="the device to open")
                wait_until(lambda: os.path.getsize(audio) > BYTES_PER_SECOND, what="a second of music")
                seconds, rms = loudness(audio)
                self.assertGreater(rms, 0.01, "the game music is silent")

                # Fire the three missiles; the lost game plays the losing tune
                # on the device that is still open.
                session.fire_until_the_game_ends(window)
                self.assertTrue(audio_threads(game.pid), "the device closed at the end of the game")
                game_over_at, _ = loudness(audio)

                # The 4.4 s tune plays out, and the device closes with it.
                # A guard, not a timing: on a busy machine the tunes may still be
                # loading when the game ends, and the losing tune waits for them.
                wait_until(lambda: not audio_threads(game.pid), timeout=30, what="the device to close")
                seconds, rms = loudness(audio, start_seconds=game_over_at)
                self.assertGreater(seconds, game_over_at + 3.5, "the losing tune was cut short")
                self.assertGreater(rms, 0.02, "the losing tune is silent")

                session.ask_to_close(window)
                code, stderr = session.wait_for_exit()
                self.assertEqual(code, 0, stderr)
                self.assertNotIn("pyonk:", stderr)

    def test_the_close_box_during_play_stops_the_music_and_ends_promptly(self):
        with tempfile.TemporaryDirectory() as work:
            session, audio = self.run_game(work)
            with session:
                game = session.start_game(cwd=work)
                window = session.find_window()
                wait_until(lambda: session.pixel(window, 20, 600) == BLUE, what="the title screen")
                session.xdotool("key", "--window", str(window.id), "space")
                wait_until(lambda: os.path.exists(audio) and os.path.getsize(audio) > BYTES_PER_SECOND // 2,
                           what="the game music")

                asked = time.monotonic()
                session.ask_to_close(window)
                code, stderr = session.wait_for_exit(timeout=3)
                print(f"    ended {time.monotonic() - asked:.2f} s after the close box")
                self.assertEqual(code, 0, stderr)
                self.assertNotIn("pyonk:", stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
