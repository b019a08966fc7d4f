#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Packs the game's small icons into favicon.ico: the PNG pictures as they
are, each an entry of an icon container, as every current browser reads it.

    favicon.py OUT.ico ICON.png...
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("favicon.py: not a PNG")
    return struct.unpack(">II", data[16:24])


def main():
    target, sources = sys.argv[1], sys.argv[2:]
    pictures = []
    for source in sources:
        with open(source, "rb") as file:
            pictures.append(file.read())
    header = struct.pack("<HHH", 0, 1, len(pictures))
    entries, offset = b"", 6 + 16 * len(pictures)
    for data in pictures:
        width, height = png_size(data)
        # A size of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(target, "wb") as file:
        file.write(header + entries + b"".join(pictures))


if __name__ == "__main__":
    main()
