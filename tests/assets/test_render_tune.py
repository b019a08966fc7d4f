# SPDX-License-Identifier: MIT
"""tools/render-tune: the same MIDI file, soundfont and tools give the same
bytes, run after run and as the build made them; the loudness asked for is
the loudness the file holds; and the synthesiser's silent tail is cut."""

import array
import math
import os
import subprocess
import sys
import tempfile
import unittest
import wave

SOURCE = os.environ["PYONK_SOURCE_DIR"]
DATA = os.environ["PYONK_DATA_BUILD_DIR"]
SOUNDFONT = os.environ["PYONK_SOUNDFONT"]
TOOL = os.path.join(SOURCE, "tools", "render-tune")
WINNING_TUNE = os.path.join(SOURCE, "assets", "pyonkgame3.mid")


def render(out, *loudness):
    subprocess.run([sys.executable, TOOL, "--soundfont", SOUNDFONT, "--midi", WINNING_TUNE, "--out", out,
                    *loudness], check=True)
    with open(out, "rb") as rendered:
        return rendered.read()


def decoded(mp3, scratch):
    """The samples of an MP3 file, as LAME decodes it, and its frame rate."""
    wav = os.path.join(scratch, "decoded.wav")
    subprocess.run(["lame", "--quiet", "--decode", mp3, wav], check=True)
    with wave.open(wav, "rb") as source:
        samples = array.array("h", source.readframes(source.getnframes()))
        return samples, source.getframerate() * source.getnchannels()


class RenderTune(unittest.TestCase):
    def test_the_same_inputs_give_the_same_bytes_as_the_build_made(self):
        with tempfile.TemporaryDirectory() as scratch:
            first = render(os.path.join(scratch, "first.mp3"), "--peak-db=-0.9")
            second = render(os.path.join(scratch, "second.mp3"), "--peak-db=-0.9")
        self.assertEqual(first, second)
        with open(os.path.join(DATA, "pyonkgame3.mp3"), "rb") as built:
            self.assertEqual(built.read(), first)

    def test_the_peak_asked_for_and_no_silent_tail(self):
        with tempfile.TemporaryDirectory() as scratch:
            for peak_db in (-0.9, -12.0):
                with self.subTest(peak_db=peak_db):
                    out = os.path.join(scratch, "tune.mp3")
                    render(out, f"--peak-db={peak_db}")
                    samples, per_second = decoded(out, scratch)
                    peak = max(abs(sample) for sample in samples) / 32768
                    # MP3 coding moves peaks by a fraction of a decibel.
                    self.assertAlmostEqual(20 * math.log10(peak), peak_db, delta=0.6)
                    # The renderer cuts where the synthesiser's output falls
                    # under 60 dB below full scale, 32 of 32768.
                    tail = samples[-per_second // 10:]
                    self.assertGreater(max(abs(sample) for sample in tail), 32 * peak / 0.9,
                                       "a tenth of a second of silence at the end")


if __name__ == "__main__":
    unittest.main(verbosity=2)
