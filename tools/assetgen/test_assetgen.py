# SPDX-License-Identifier: MIT
"""Tests of the generator's own writers and tunes.

    /usr/bin/python3 -m unittest discover -s tools/assetgen -p 'test_*.py'

Pillow and mido read back what our writers produce, so a wrong bit order,
code width or mask shows up as a picture or a tune that decodes differently.
"""

from __future__ import annotations

import io
import unittest
from pathlib import Path

import mido
import numpy as np
from PIL import Image, IcoImagePlugin

import music
import pictures
from gif import encode_gif
from ico import IconImage, encode_ico


class GifWriterTest(unittest.TestCase):
    def test_round_trip_through_pillow(self):
        rng = np.random.default_rng(7)
        # (palette size, width, height): the game's two table sizes, the
        # smallest and largest tables, and an odd size. Noise fills the LZW
        # table many times over, so the clear-and-restart path runs too.
        for colours, w, h in ((32, 600, 595), (128, 38, 114), (2, 7, 3), (256, 257, 130)):
            with self.subTest(colours=colours):
                pixels = rng.integers(0, colours, (h, w), dtype=np.uint8)
                pixels[: h // 3] = np.arange(w) % colours  # long runs as well
                palette = [(i % 256, (3 * i) % 256, 255 - i % 256) for i in range(colours)]
                data = encode_gif(w, h, pixels.tobytes(), palette, colours - 1)
                self.assertEqual(data[:6], b"GIF89a")
                img = Image.open(io.BytesIO(data))
                img.load()
                self.assertEqual(img.size, (w, h))
                self.assertEqual(img.info["transparency"], colours - 1)
                self.assertEqual(getattr(img, "n_frames", 1), 1)
                np.testing.assert_array_equal(np.asarray(img), pixels)
                self.assertEqual(len(img.getpalette()) // 3, colours)

    def test_rejects_a_palette_that_is_not_a_power_of_two(self):
        with self.assertRaises(ValueError):
            encode_gif(2, 1, b"\0\1", [(0, 0, 0)] * 31, 30)


class IcoWriterTest(unittest.TestCase):
    def test_each_depth_reads_back_with_its_mask(self):
        size = 16
        rgba = np.zeros((size, size, 4), dtype=np.uint8)
        rgba[..., 0] = np.arange(size)[None, :] * 16      # red ramp across
        rgba[..., 2] = 200
        rgba[4:12, 3:13, 3] = 255                          # opaque block
        rgba[4:12, 3:13, 1] = 90
        picture = Image.fromarray(rgba, "RGBA")
        depths = (32, 24, 8, 4)
        data = encode_ico([IconImage(picture, bits) for bits in depths])
        ico = IcoImagePlugin.IcoFile(io.BytesIO(data))
        self.assertEqual([(e["width"], e["bpp"]) for e in ico.entry], [(size, b) for b in depths])
        for i, bits in enumerate(depths):
            with self.subTest(bits=bits):
                back = np.asarray(ico.frame(i).convert("RGBA"))
                np.testing.assert_array_equal(back[..., 3] > 0, rgba[..., 3] > 0)
                inside = rgba[..., 3] > 0
                err = np.abs(back[inside][:, :3].astype(int) - rgba[inside][:, :3].astype(int)).max()
                # 24 and 32 bits keep colours exactly; a palette of 16 or 256
                # colours keeps them close.
                self.assertLessEqual(err, 0 if bits >= 24 else 24)


class RocketTest(unittest.TestCase):
    """The rocket is quick to draw, so it stands for all the pictures: the
    generator must still make the committed files, the designed one and the
    larger ones, byte for byte. (The Earths take minutes; compare them with
    `generate.py --out` and `cmp` after a change.)"""

    def test_generator_makes_the_committed_files_at_every_scale(self):
        assets = Path(__file__).resolve().parent.parent.parent / "assets"
        for scale in pictures.SCALES:
            name = "rocket.gif" if scale == 1 else f"rocket@{scale}x.gif"
            with self.subTest(file=name):
                data, _ = pictures.rocket_gif(scale)
                self.assertEqual(data, (assets / name).read_bytes())


class TunesTest(unittest.TestCase):
    def test_note_names(self):
        for name, number in (("C4", 60), ("A4", 69), ("C#6", 85), ("Bb2", 46), ("C-1", 0)):
            self.assertEqual(music.note_number(name), number)

    def test_tracks_end_together_a_beat_after_the_last_note(self):
        for compose, low, high in ((music.game_music, 60, 65), (music.winning_fanfare, 8, 12),
                                   (music.losing_jingle, 3, 5)):
            tune = compose()
            with self.subTest(tune=tune.name):
                buf = io.BytesIO()
                tune.midi().save(file=buf)
                song = mido.MidiFile(file=io.BytesIO(buf.getvalue()))
                self.assertEqual(song.type, 1)
                last_note_off = 0
                ends = set()
                for track in song.tracks:
                    now = 0
                    for msg in track:
                        now += msg.time
                        if msg.type in ("note_off", "note_on") and (msg.type == "note_off" or msg.velocity == 0):
                            last_note_off = max(last_note_off, now)
                    self.assertEqual(track[-1].type, "end_of_track")
                    ends.add(now)
                self.assertEqual(ends, {last_note_off + song.ticks_per_beat})
                self.assertGreaterEqual(song.length, low)
                self.assertLessEqual(song.length, high)
                programs = {m.program for t in song.tracks for m in t if m.type == "program_change"}
                self.assertGreaterEqual(len(programs), 3)


class WebIconTest(unittest.TestCase):
    """The committed app icons: a phone that crops the maskable one to any
    shape within its safe circle (40 % of the width about the centre) must
    still show the whole Earth, and what it crops away is the field's blue."""

    ASSETS = Path(__file__).resolve().parent.parent.parent / "assets" / "web"

    def test_the_maskable_earth_lies_inside_the_safe_circle_on_blue(self):
        with Image.open(self.ASSETS / "pyonk-maskable-512.png") as img:
            rgba = np.asarray(img.convert("RGBA")).astype(int)
        size = rgba.shape[0]
        self.assertEqual(rgba.shape[:2], (512, 512))
        yy, xx = np.mgrid[0:size, 0:size]
        distance = np.hypot(xx + 0.5 - size / 2, yy + 0.5 - size / 2)
        not_blue = np.any(rgba != (0, 0, 255, 255), axis=-1)
        self.assertFalse(not_blue[distance > 0.4 * size].any())
        # The Earth fills most of the circle, not a speck in its middle.
        self.assertGreater(not_blue[distance < 0.35 * size].mean(), 0.99)

    def test_the_plain_icons_are_the_earth_on_nothing(self):
        for size in (192, 512):
            with self.subTest(size=size), Image.open(self.ASSETS / f"pyonk-{size}.png") as img:
                rgba = np.asarray(img.convert("RGBA"))
                self.assertEqual(rgba.shape[:2], (size, size))
                self.assertEqual(rgba[0, 0, 3], 0)
                self.assertEqual(rgba[size // 2, size // 2, 3], 255)


if __name__ == "__main__":
    unittest.main()
