#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed inputs of each harness: cut-down copies of the shipped files
and small hand-made edge files. The committed corpora are these seeds after
libFuzzer has minimised them (see README.md).

usage: seeds.py <repository> <output folder>   (makes icon/, midi/ and mp3/ in it)
"""
import pathlib
import struct
import sys


def icon_file(entries):
    """An icon file whose directory lists the given (data, bit count) entries."""
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    body = b""
    for data, bits in entries:
        directory += struct.pack("<BBBBHHII", 16, 16, 0, 0, 1, bits, len(data), offset + len(body))
        body += data
    return directory + body


def bitmap(width, bits=32, height=None, compression=0, header_size=40):
    """A bitmap entry: its header, then at least width² pixels and no mask."""
    height = 2 * width if height is None else height
    header = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression, 0, 0, 0, 0, 0)
    return header.ljust(header_size, b"\0") + bytes(range(256)) * (width * width * 4 // 256 + 1)


def icon_seeds(shipped):
    count = struct.unpack_from("<H", shipped, 4)[0]
    entries = [struct.unpack_from("<BBBBHHII", shipped, 6 + 16 * i) for i in range(count)]
    # The shipped entries of 16 pixels, every depth, without the large ones.
    small = [(shipped[offset:offset + length], bits) for width, _, _, _, _, bits, length, offset in entries
             if width == 16]
    png = b"\x89PNG\r\n\x1a\n" + b"\0\0\0\rIHDR"
    huge_count = struct.pack("<HHH", 0, 1, 0xFFFF) + bytes(64)
    beyond = bytearray(icon_file([(bitmap(2), 32)]))
    struct.pack_into("<I", beyond, 6 + 12, 0xFFFFFFF0)
    too_long = bytearray(icon_file([(bitmap(2), 32)]))
    struct.pack_into("<I", too_long, 6 + 8, 0xFFFFFFFF)
    shared = bytearray(icon_file([(bitmap(3), 32), (b"", 32)]))
    shared[6 + 16 + 8:6 + 32] = shared[6 + 8:6 + 16]  # the second entry points at the first one's bytes
    shared = bytes(shared)
    return {
        "shipped-16px": icon_file(small),
        "png-entry": icon_file([(png, 32)]),
        "empty": b"",
        "header-only": struct.pack("<HHH", 0, 1, 1),
        "huge-count": huge_count,
        "offset-beyond-end": bytes(beyond),
        "length-beyond-end": bytes(too_long),
        "bitmap-cut-short": icon_file([(bitmap(4)[:60], 32)]),
        "bitmap-wrong-height": icon_file([(bitmap(4, height=4), 32)]),
        "bitmap-compressed": icon_file([(bitmap(4, compression=3), 32)]),
        "bitmap-huge-header": icon_file([(bitmap(2, header_size=0x7FFFFFFF)[:80], 32)]),
        "bitmap-widest": icon_file([(bitmap(1025)[:64], 32)]),
        "bitmap-negative-width": icon_file([(bitmap(-4, height=-8), 32)]),
        "same-bitmap-twice": shared,
    }


def midi_file(tracks, announced=None, fmt=1):
    header = b"MThd" + struct.pack(">IHHH", 6, fmt, len(tracks) if announced is None else announced, 480)
    return header + b"".join(b"MTrk" + struct.pack(">I", len(t)) + t for t in tracks)


def midi_seeds(repository):
    end = b"\0\xff\x2f\0"
    return {
        "pyonkgame3": (repository / "assets/pyonkgame3.mid").read_bytes(),
        "pyonkgame2": (repository / "assets/pyonkgame2.mid").read_bytes(),
        "empty": b"",
        "header-only": midi_file([], announced=1),
        "no-tracks": midi_file([], announced=0),
        "huge-track-count": midi_file([end], announced=0xFFFF),
        "zero-length-track": midi_file([b""]),
        "short-track": midi_file([b"\xff\x2f"]),
        "track-without-end": midi_file([b"\0\x90\x40\x40"]),
        "track-length-huge": midi_file([end])[:18] + b"\xff\xff\xff\xff" + end,
        "header-length-wrong": b"MThd" + struct.pack(">IHHH", 7, 0, 1, 96) + b"MTrk" + struct.pack(">I", 4) + end,
        "two-tracks-format-0": midi_file([end, end], fmt=0),
    }


def mp3_frame(header):
    """One frame behind the given header, as long as the header says."""
    mpeg1 = (header >> 19) & 3 == 3
    kbps = ([0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0] if mpeg1 else
            [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0])[(header >> 12) & 15]
    hz = [44100, 48000, 32000][(header >> 10) & 3] // {3: 1, 2: 2, 0: 4}[(header >> 19) & 3]
    length = (144000 if mpeg1 else 72000) * kbps // hz + ((header >> 9) & 1)
    return struct.pack(">I", header) + bytes(length - 4)


def mp3_seeds(repository):
    shipped = (repository / "assets/lose2.mp3").read_bytes()
    first_frames = shipped[:3 * 418]  # 128 kbit/s at 44.1 kHz: frames of 417 and 418 bytes
    while first_frames and first_frames[-4:-2] != b"\xff\xfb":
        first_frames = first_frames[:-1]
    first_frames = first_frames[:-4]
    id3v2 = b"ID3\3\0\0\0\0\0\x05" + b"12345"
    id3v1 = b"TAG".ljust(128, b" ")
    return {
        "shipped-frames": first_frames,
        "id3v2-and-frames": id3v2 + first_frames,
        "frames-and-id3v1": first_frames + id3v1,
        "empty": b"",
        "id3v2-only": id3v2,
        "id3v2-size-huge": b"ID3\3\0\0\xff\xff\xff\xff" + first_frames,
        "id3v1-only": id3v1,
        "frame-cut-off": first_frames[:-1],
        "mpeg2-frame": mp3_frame(0xFFF39064),
        "mpeg25-padded-frame": mp3_frame(0xFFE3E264),
        "free-bitrate": struct.pack(">I", 0xFFFB0064) + bytes(100),
        "reserved-rate": struct.pack(">I", 0xFFFB9C64) + bytes(100),
        "three-bytes": b"\xff\xfb\x90",
    }


def main():
    repository, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    seeds = {
        "icon": icon_seeds((repository / "assets/pyonk.ico").read_bytes()),
        "midi": midi_seeds(repository),
        "mp3": mp3_seeds(repository),
    }
    for reader, files in seeds.items():
        (out / reader).mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            (out / reader / name).write_bytes(data)


if __name__ == "__main__":
    main()
