# SPDX-License-Identifier: MIT
"""A Windows icon (.ico) writer that keeps each entry's colour depth.

Pillow writes every entry of an icon in the same depth. The game's icon
carries 32-, 24-, 8- and 4-bit versions of its small sizes, so the container
is written here. Every entry is stored as a device-independent bitmap (the
classic form that every icon reader understands, 256 x 256 included): the
colour rows bottom-up, then the one-bit AND mask that marks the transparent
pixels. A 32-bit entry has real alpha; the others get their transparency
from the mask alone, and their masked pixels are black so that the colour
rows leave the background untouched.
"""

from __future__ import annotations

import struct
from dataclasses import dataclass

import numpy as np
from PIL import Image


@dataclass
class IconImage:
    rgba: Image.Image  # square RGBA picture
    bits: int          # 32, 24, 8 or 4


def _row_bytes(width: int, bits: int) -> int:
    return ((width * bits + 31) // 32) * 4


def _and_mask(opaque: np.ndarray) -> bytes:
    """1 bit a pixel, set where the pixel is transparent; bottom-up rows."""
    h, w = opaque.shape
    stride = _row_bytes(w, 1)
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = np.packbits(~opaque[y]).tobytes()
        out += row + bytes(stride - len(row))
    return bytes(out)


def _palettised(rgba: np.ndarray, opaque: np.ndarray, colours: int) -> tuple[list, np.ndarray]:
    """Reduces the opaque pixels to `colours` - 1 colours and adds black for
    the masked ones. Returns the palette and an index per pixel."""
    rgb = rgba[..., :3].copy()
    rgb[~opaque] = 0
    picked = rgb[opaque].reshape(1, -1, 3)
    sample = Image.fromarray(np.ascontiguousarray(picked), "RGB")
    pal_img = sample.quantize(colors=colours - 1, method=Image.Quantize.MEDIANCUT,
                              dither=Image.Dither.NONE)
    pal = pal_img.getpalette()[: 3 * (colours - 1)]
    palette = [tuple(pal[i:i + 3]) for i in range(0, len(pal), 3)]
    while len(palette) < colours - 1:
        palette.append((0, 0, 0))
    palette.append((0, 0, 0))
    holder = Image.new("P", (1, 1))
    holder.putpalette([c for rgb3 in palette for c in rgb3])
    full = Image.fromarray(np.ascontiguousarray(rgb), "RGB")
    idx = np.asarray(full.quantize(palette=holder, dither=Image.Dither.NONE), dtype=np.uint8).copy()
    idx[~opaque] = colours - 1
    return palette, idx


def _dib(entry: IconImage) -> bytes:
    rgba = np.asarray(entry.rgba.convert("RGBA"), dtype=np.uint8)
    h, w = rgba.shape[:2]
    bits = entry.bits
    alpha = rgba[..., 3]
    stride = _row_bytes(w, bits)
    palette: list = []
    rows = bytearray()
    if bits == 32:
        opaque = alpha > 0
        bgra = rgba[..., [2, 1, 0, 3]].copy()
        bgra[~opaque] = 0
        for y in range(h - 1, -1, -1):
            rows += bgra[y].tobytes()
    else:
        opaque = alpha >= 128
        if bits == 24:
            bgr = rgba[..., [2, 1, 0]].copy()
            bgr[~opaque] = 0
            for y in range(h - 1, -1, -1):
                row = bgr[y].tobytes()
                rows += row + bytes(stride - len(row))
        elif bits in (8, 4):
            palette, idx = _palettised(rgba, opaque, 1 << bits)
            for y in range(h - 1, -1, -1):
                line = idx[y]
                if bits == 4:
                    padded = np.append(line, 0) if w % 2 else line
                    row = (padded[0::2] << 4 | padded[1::2]).astype(np.uint8).tobytes()
                else:
                    row = line.tobytes()
                rows += row + bytes(stride - len(row))
        else:
            raise ValueError(f"unsupported depth {bits}")
    mask = _and_mask(opaque)
    colours_used = len(palette)
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bits, 0,
                         len(rows) + len(mask), 0, 0, colours_used, 0)
    pal_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    return header + pal_bytes + bytes(rows) + mask


def encode_ico(entries: list[IconImage]) -> bytes:
    blobs = [_dib(e) for e in entries]
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for entry, blob in zip(entries, blobs):
        w, h = entry.rgba.size
        if w != h or not 1 <= w <= 256:
            raise ValueError(f"icon entries must be square, 1 to 256 pixels: {w}x{h}")
        colour_count = 1 << entry.bits if entry.bits < 8 else 0
        out += struct.pack("<BBBBHHII", w % 256, h % 256, colour_count, 0, 1,
                           entry.bits, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)
