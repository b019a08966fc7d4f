# SPDX-License-Identifier: MIT
"""The game's music on SDL's disk audio driver, which writes what a sound card
would play into a file in real time: the title screen keeps the device
closed, a game plays the game music, a lost game the losing tune, after which
the device closes again; the close box during play stops the music and ends
the program promptly; and the tunes play from the files that the build
rendered, with no synthesiser in the running game."""

import array
import math
import os
import re
import subprocess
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
                self.assertFalse(audio_threads(game.pid), "the device is open on the title screen")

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


class NoSynthesiser(unittest.TestCase):
    """Every file the game opens, as strace sees it, while it plays the game
    music and, after a loss, the losing tune: the renderings, never a
    soundfont, and FluidSynth only where SDL_mixer is linked with it (as
    Debian 12's is), never loaded for a MIDI decoder."""

    def test_the_renderings_play_and_no_soundfont_or_synthesiser_is_opened(self):
        with tempfile.TemporaryDirectory() as work:
            audio, trace = os.path.join(work, "audio.raw"), os.path.join(work, "opened")
            tracer = ["strace", "-f", "-qq", "-e", "trace=open,openat", "-e", "signal=none", "-o", trace]
            with Session(GAME, extra_env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio}) as session:
                session.start_game(cwd=work, under=tracer)
                window = session.find_window()
                wait_until(lambda: session.pixel(window, 20, 600) == BLUE, what="the title screen")
                session.xdotool("key", "--window", str(window.id), "space")
                wait_until(lambda: os.path.exists(audio) and os.path.getsize(audio) > BYTES_PER_SECOND,
                           what="a second of music")
                game_music_at = os.path.getsize(audio)
                session.fire_until_the_game_ends(window)
                wait_until(lambda: os.path.getsize(audio) > game_music_at + BYTES_PER_SECOND,
                           what="the losing tune")
                session.ask_to_close(window)
                code, stderr = session.wait_for_exit()
            self.assertEqual(code, 0, stderr)
            with open(trace, encoding="utf-8", errors="replace") as lines:
                opened = [match.group(1) for match in map(re.compile(r'open(?:at)?\(.*?"([^"]*)"').search, lines)
                          if match]

        played = {os.path.basename(path) for path in opened if path.endswith(".mp3")}
        self.assertEqual(played, {"pyonkgame2.mp3", "pyonkgame3.mp3", "lose2.mp3"}, "the tunes read")
        self.assertEqual([path for path in opened if re.search(r"\.sf[23]$|timidity|\.mid$", path)], [],
                         "a soundfont, a synthesiser's configuration or a MIDI file was opened")
        fluidsynth = [path for path in opened if "libfluidsynth" in path]
        if fluidsynth:
            mixer = next(path for path in opened if "libSDL2_mixer" in path and os.path.exists(path))
            needed = subprocess.run(["readelf", "-d", mixer], capture_output=True, text=True, check=True).stdout
            self.assertIn("libfluidsynth", needed,
                          "FluidSynth was loaded by hand, though SDL_mixer is not linked with it")


if __name__ == "__main__":
    unittest.main(verbosity=2)
