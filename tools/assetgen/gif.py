# SPDX-License-Identifier: MIT
"""A small GIF89a writer: one frame, a global colour table of a fixed size and
one transparent colour.

Pillow can write GIFs too, but it trims the colour table to the colours that
are used and chooses the version and extensions itself. The game's pictures
need an exact table size and a transparent index, so the file is laid out
here byte by byte.
"""

from __future__ import annotations

import struct
from typing import Sequence


def _lzw(indices: bytes, min_code_size: int) -> bytes:
    """GIF-flavoured LZW: variable code width from min_code_size + 1 up to 12
    bits, least significant bit first, a clear code when the table is full."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    acc = 0
    nbits = 0

    def emit(code: int, width: int) -> None:
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    width = min_code_size + 1
    next_code = end + 1
    table: dict[int, int] = {}
    emit(clear, width)
    if not indices:
        emit(end, width)
    else:
        prefix = indices[0]
        for c in indices[1:]:
            key = (prefix << 8) | c
            code = table.get(key)
            if code is not None:
                prefix = code
                continue
            emit(prefix, width)
            if next_code < 4096:
                table[key] = next_code
                next_code += 1
                # The decoder learns each entry one code later than we do, so
                # widen only once the code just added no longer fits.
                if next_code > (1 << width) and width < 12:
                    width += 1
            else:
                emit(clear, width)
                table.clear()
                width = min_code_size + 1
                next_code = end + 1
            prefix = c
        emit(prefix, width)
        emit(end, width)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def encode_gif(width: int, height: int, indices: bytes,
               palette: Sequence[tuple[int, int, int]], transparent: int) -> bytes:
    """A GIF89a file of one frame. `palette` must hold a power of two
    (2 to 256) colours; `indices` one byte a pixel, row by row."""
    size = len(palette)
    if size < 2 or size > 256 or size & (size - 1):
        raise ValueError(f"palette size {size} is not a power of two from 2 to 256")
    if len(indices) != width * height:
        raise ValueError("pixel count does not match the picture size")
    if not 0 <= transparent < size:
        raise ValueError("transparent index outside the palette")
    if max(indices) >= size:
        raise ValueError("pixel index outside the palette")
    bits = size.bit_length() - 1  # the table holds 2 ** bits colours

    out = bytearray(b"GIF89a")
    # Logical screen: global colour table present, 8 bits a primary,
    # background colour = the transparent one, square pixels.
    out += struct.pack("<HHBBB", width, height, 0x80 | (7 << 4) | (bits - 1), transparent, 0)
    for r, g, b in palette:
        out += bytes((r, g, b))
    # Graphic control extension: no disposal, no delay, transparency on.
    out += bytes((0x21, 0xF9, 4, 0x01, 0, 0, transparent, 0))
    # The one image: the whole screen, no local table, not interlaced.
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    min_code_size = max(2, bits)
    out.append(min_code_size)
    data = _lzw(bytes(indices), min_code_size)
    for i in range(0, len(data), 255):
        block = data[i:i + 255]
        out.append(len(block))
        out += block
    out.append(0)
    out.append(0x3B)
    return bytes(out)
