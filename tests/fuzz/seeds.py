#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed inputs of each harness: cut-down copies of the shipped files
and small hand-made edge files. The committed corpora are these seeds after
libFuzzer has minimised them (see README.md).

usage: seeds.py <repository> <output folder>   (makes a folder per reader in it)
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


# An XSETTINGS property as xsettingsd 1.0 published it on a little-endian
# machine: strings, integers and a colour, the scaling factor among them.
XSETTINGSD_PROPERTY = bytes.fromhex(
    "00000000010000000c00000000000f0047646b2f556e7363616c65644450490001000000008001000000170047646b2f"
    "57696e646f775363616c696e67466163746f720001000000020000000200090047746b2f436f6c6f7200000001000000"
    "ffff00000080ffff0100130047746b2f437572736f725468656d654e616d650001000000070000004164776169746100"
    "0000130047746b2f437572736f725468656d6553697a65000100000030000000010011004e65742f49636f6e5468656d"
    "654e616d650000000100000007000000416477616974610001000d004e65742f5468656d654e616d6500000001000000"
    "07000000416477616974610000000d005866742f416e7469616c6961730000000100000001000000000007005866742f"
    "44504900010000000000030001000d005866742f48696e745374796c65000000010000000a00000068696e74736c6967"
    "6874000000000b005866742f48696e74696e67000100000001000000010008005866742f524742410100000003000000"
    "72676200")


def padded(data):
    return data + bytes(-len(data) % 4)


def xsettings(settings, big_endian=False, announced=None):
    """An _XSETTINGS_SETTINGS property holding the (type, name, value) settings:
    type 0 an integer, 1 a string, 2 a colour of four channels."""
    order = ">" if big_endian else "<"
    body = b""
    for kind, name, value in settings:
        body += struct.pack(order + "BxH", kind, len(name)) + padded(name) + struct.pack(order + "I", 7)
        if kind == 0:
            body += struct.pack(order + "i", value)
        elif kind == 1:
            body += struct.pack(order + "I", len(value)) + padded(value)
        else:
            body += struct.pack(order + "4H", *value)
    count = len(settings) if announced is None else announced
    return bytes([1 if big_endian else 0, 0, 0, 0]) + struct.pack(order + "II", 42, count) + body


def xsettings_seeds():
    factor = b"Gdk/WindowScalingFactor"
    desktop = [(1, b"Net/ThemeName", b"Adwaita"), (0, b"Xft/DPI", 196608), (2, b"Gtk/Color", (65535, 0, 32768, 65535)),
               (0, factor, 2)]
    one = xsettings([(0, factor, 2)])
    huge_name = bytearray(one)
    huge_name[14:16] = b"\xff\xff"
    huge_string = bytearray(xsettings([(1, b"Net/ThemeName", b"Adwaita"), (0, factor, 2)]))
    huge_string[36:40] = b"\xff\xff\xff\xff"
    return {
        "xsettingsd": XSETTINGSD_PROPERTY,
        "little-endian": xsettings(desktop),
        "big-endian": xsettings(desktop, big_endian=True),
        "empty": b"",
        "no-settings": xsettings([]),
        "byte-order-2": b"\2" + one[1:],
        "huge-count": xsettings([(0, factor, 2)], announced=0xFFFFFFFF),
        "count-short": xsettings(desktop, announced=2),
        "name-length-huge": bytes(huge_name),
        "string-length-huge": bytes(huge_string),
        "unknown-type": b"".join([one[:12], b"\3", one[13:]]),
        "name-twice": xsettings([(0, factor, 2), (0, factor, 3)]),
        "factor-as-string": xsettings([(1, factor, b"2")]),
        "factor-as-colour": xsettings([(2, factor, (2, 2, 2, 2))]),
        "factor-negative": xsettings([(0, factor, -2)]),
        "factor-huge": xsettings([(0, factor, 0x7FFFFFFF)], big_endian=True),
        "cut-in-value": one[:-2],
    }


def xft_dpi_seeds():
    desktop = ("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\nXft.hintstyle:\thintslight\nXft.rgba:\trgb\n"
               "Xcursor.size:\t48\nXcursor.theme:\tAdwaita\n")
    seeds = {
        "xrdb": desktop,
        "fractional": "Xft.dpi:\t144.5\n",
        "crlf": "Xft.hinting:\t1\r\nXft.dpi:\t120\r\n",
        "blanks": "  Xft.dpi \t:   96 \t\n",
        "last-wins": "Xft.dpi:\t96\nXft.antialias:\t1\nXft.dpi:\t192\n",
        "junk-last": "Xft.dpi:\t192\nXft.dpi:\tlarge\n",
        "no-line-end": "Xcursor.size:\t48\nXft.dpi:\t288",
        "comment": "! Xft.dpi:\t192\n#include \"other\"\nXft.dpi:\t96\n",
        "empty": "",
        "empty-value": "Xft.dpi:\n",
        "long-number": "Xft.dpi:\t" + "9" * 400 + "\n",
        "long-fraction": "Xft.dpi:\t96." + "0" * 400 + "1\n",
        "signs-and-exponents": "Xft.dpi:\t-96\nXft.dpi:\t+96\nXft.dpi:\t1e2\nXft.dpi:\tinf\n",
        "points": "Xft.dpi:\t.\nXft.dpi:\t1.2.3\nXft.dpi:\t.5\n",
        "nul-inside": "Xft.dpi:\t19\0" "2\n",
        "loose-bindings": "Xft*dpi:\t192\n*dpi:\t192\nxft.dpi:\t192\n",
    }
    return {name: text.encode() for name, text in seeds.items()}


def main():
    repository, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    seeds = {
        "icon": icon_seeds((repository / "assets/pyonk.ico").read_bytes()),
        "mp3": mp3_seeds(repository),
        "xsettings": xsettings_seeds(),
        "xft_dpi": xft_dpi_seeds(),
    }
    for reader, files in seeds.items():
        (out / reader).mkdir(parents=True, exist_ok=True)
        for name, data in files.items():
            (out / reader / name).write_bytes(data)


if __name__ == "__main__":
    main()
