#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes the browser's fonts from the faces the desktop game uses.

Each designed family, in each weight and slant, is resolved as the desktop
resolves it: fontconfig with the game's own rules before the system's, the
first face in its sorted list that has Japanese glyphs. Each face is subset to
the characters that the game and its page can show and written as WOFF2, with
its licence beside it and a style sheet that declares it. The glyph metrics of those characters go into a C++
table, from which the browser host measures and lays out text exactly as
FreeType measures it on the desktop: the same advances at every size, so
captions wrap into the same lines.

    fonts.py --config pyonk-fonts.conf --text FILE... --fonts DIR --table OUT.cpp
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

from fontTools import subset
from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont

FAMILIES = ("ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝", "HG創英角ﾎﾟｯﾌﾟ体", "HGS創英角ｺﾞｼｯｸUB")
JAPANESE_PROBE = "あいうアイウ日本語地球"  # as the desktop tells a Japanese face
FC_WEIGHT_REGULAR, FC_WEIGHT_DEMIBOLD, FC_WEIGHT_BOLD = 80, 180, 200
FC_SLANT_ROMAN, FC_SLANT_ITALIC = 0, 100
DEBIAN_LICENCES = "/usr/share/doc"


def shown_characters(paths):
    """Every printable ASCII character, and every other character that the
    game's sources or its page hold: a superset of what it can show."""
    characters = {chr(c) for c in range(0x20, 0x7F)}
    for path in paths:
        with open(path, encoding="utf-8") as file:
            # Every character but controls, the ideographic space included.
            characters.update(c for c in file.read() if ord(c) > 0x7F and unicodedata.category(c)[0] != "C")
    return "".join(sorted(characters))


def fontconfig(config, *command):
    with tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False) as wrapper:
        # The game's rules first, then the system's, as the desktop loads them.
        wrapper.write('<?xml version="1.0"?><fontconfig>'
                      f"<include>{os.path.abspath(config)}</include>"
                      "<include>/etc/fonts/fonts.conf</include></fontconfig>")
    try:
        environment = dict(os.environ, FONTCONFIG_FILE=wrapper.name)
        return subprocess.run(command, check=True, capture_output=True, text=True, env=environment).stdout
    finally:
        os.unlink(wrapper.name)


def escaped(family):
    return re.sub(r"([-:,\\])", r"\\\1", family)


def covers(charset, text):
    ranges = []
    for part in charset.split():
        low, _, high = part.partition("-")
        ranges.append((int(low, 16), int(high or low, 16)))
    return all(any(low <= ord(c) <= high for low, high in ranges) for c in text)


def resolve(config, family, bold, italic):
    """The face that serves a style, and whether it must be emboldened or slanted."""
    pattern = (f"{escaped(family)}:weight={FC_WEIGHT_BOLD if bold else FC_WEIGHT_REGULAR}"
               f":slant={FC_SLANT_ITALIC if italic else FC_SLANT_ROMAN}:lang=ja:scalable=true")
    wanted = fontconfig(config, "fc-pattern", "--config", "--default", pattern, "--format", "%{weight}\t%{slant}")
    wanted_weight, wanted_slant = (int(float(value)) for value in wanted.split("\t"))
    listed = fontconfig(config, "fc-match", "--all", pattern, "--format", "%{file}\t%{index}\t%{charset}\n")
    for line in listed.splitlines():
        file, index, charset = line.split("\t")
        if covers(charset, JAPANESE_PROBE):
            # fc-match reports the style asked for; the face's own is its file's.
            own = subprocess.run(["fc-query", "--index", index, "--format", "%{weight}\t%{slant}", file],
                                 check=True, capture_output=True, text=True).stdout
            weight, slant = (int(float(value)) for value in own.split("\t"))
            return {"file": file, "index": int(index),
                    "synthetic_bold": wanted_weight >= FC_WEIGHT_DEMIBOLD and weight < FC_WEIGHT_DEMIBOLD,
                    "synthetic_italic": wanted_slant != FC_SLANT_ROMAN and slant == FC_SLANT_ROMAN}
    sys.exit(f"fonts.py: no Japanese face serves {family}")


def em_box(font):
    """From the top of a line to the baseline, and to the next line, in ems,
    from the typographic metrics as the desktop reads them."""
    units = font["head"].unitsPerEm
    ascent, descent = font["hhea"].ascent, font["hhea"].descent
    os2 = font.get("OS/2")
    if os2 is not None and os2.sTypoAscender - os2.sTypoDescender > 0:
        ascent, descent = os2.sTypoAscender, os2.sTypoDescender
    return ascent / units, (ascent - descent) / units


def glyph_rows(font, characters):
    """(code point, advance, ink left, ink right) in font units."""
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    advances = font["hmtx"].metrics
    rows = []
    for c in characters:
        name = cmap.get(ord(c))
        if name is None:
            continue
        bounds = BoundsPen(glyphs)
        glyphs[name].draw(bounds)
        left, _, right, _ = bounds.bounds or (0, 0, 0, 0)
        rows.append((ord(c), advances[name][0], int(left // 1), -int(-right // 1)))
    return rows


def css_family(path):
    return "pyonk-" + re.sub(r"[^a-z0-9]+", "-", os.path.splitext(os.path.basename(path))[0].lower())


def write_woff2(path, index, characters, target):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []  # the layout is the game's own: no kerning or ligatures
    options.name_IDs = ["*"]
    # The gasp table only tells a rasteriser at which sizes to smooth and
    # grid-fit. It is left out: Debian 13's fontTools refuses the one of a
    # face whose table has bytes after its records.
    options.drop_tables += ["gasp"]
    options.font_number = index
    font = subset.load_font(path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    subset.save_font(font, target, options)


def licence_of(path):
    """Debian's copyright file of the package that holds a font file."""
    package = subprocess.run(["dpkg-query", "--search", path], check=True, capture_output=True,
                             text=True).stdout.split(":")[0]
    return package, os.path.join(DEBIAN_LICENCES, package, "copyright")


def cpp_string(text):
    return '"' + "".join(c if 0x20 <= ord(c) < 0x7F and c not in '"\\' else
                         "".join(f"\\x{b:02x}" for b in c.encode()) + '""' for c in text) + '"'


def write_table(target, faces, styles):
    out = ["// SPDX-License-Identifier: MIT",
           "// Written by tools/web/fonts.py from the faces the desktop chooses: do not edit.",
           '#include "platform/web/font_table.h"', "", "namespace platform::web {", "namespace {", ""]
    for number, face in enumerate(faces):
        out.append(f"constexpr GlyphRow face{number}_glyphs[] = {{")
        out.extend(f"    {{{c}, {advance}, {left}, {right}}}," for c, advance, left, right in face["glyphs"])
        out.append("};")
    out += ["", "constexpr FaceRow face_rows[] = {"]
    for number, face in enumerate(faces):
        out.append(f'    {{"{face["css"]}", {face["units"]}, {face["ascent"]!r}, {face["line"]!r}, '
                   f'{face["height"]}, face{number}_glyphs}},')
    out += ["};", "", "constexpr StyleRow style_rows[] = {"]
    for style in styles:
        out.append(f"    {{{cpp_string(style['family'])}, {str(style['bold']).lower()}, "
                   f"{str(style['italic']).lower()}, {style['face']}, {str(style['synthetic_bold']).lower()}, "
                   f"{str(style['synthetic_italic']).lower()}}},")
    out += ["};", "", "} // namespace", "", "const FontTable font_table{face_rows, style_rows};", "",
            "} // namespace platform::web", ""]
    with open(target, "w", encoding="utf-8") as file:
        file.write("\n".join(out))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--config", required=True)
    parser.add_argument("--text", nargs="+", required=True)
    parser.add_argument("--fonts", required=True)
    parser.add_argument("--table", required=True)
    args = parser.parse_args()

    characters = shown_characters(args.text)
    os.makedirs(args.fonts, exist_ok=True)
    faces, by_key, styles = [], {}, []
    for family in FAMILIES:
        for bold in (False, True):
            for italic in (False, True):
                choice = resolve(args.config, family, bold, italic)
                key = (choice["file"], choice["index"])
                if key not in by_key:
                    font = TTFont(choice["file"], fontNumber=choice["index"])
                    ascent, line = em_box(font)
                    by_key[key] = len(faces)
                    faces.append({"file": choice["file"], "index": choice["index"], "css": css_family(choice["file"]),
                                  "units": font["head"].unitsPerEm, "ascent": ascent, "line": line,
                                  "height": font["hhea"].ascent - font["hhea"].descent,
                                  "glyphs": glyph_rows(font, characters)})
                styles.append({"family": family, "bold": bold, "italic": italic, "face": by_key[key],
                               "synthetic_bold": choice["synthetic_bold"],
                               "synthetic_italic": choice["synthetic_italic"]})

    licences = {}
    for face in faces:
        target = os.path.join(args.fonts, face["css"] + ".woff2")
        write_woff2(face["file"], face["index"], characters, target)
        package, licence = licence_of(face["file"])
        licences[package] = licence
    for package, licence in licences.items():
        with open(licence, encoding="utf-8") as source, \
                open(os.path.join(args.fonts, f"{package}.copyright.txt"), "w", encoding="utf-8") as copy:
            copy.write(source.read())
    write_table(args.table, faces, styles)
    families = sorted({face["css"] for face in faces})
    with open(os.path.join(args.fonts, "fonts.css"), "w", encoding="utf-8") as css:
        css.write("/* Written by tools/web/fonts.py: the game's faces, subset to what it shows. */\n")
        for family in families:
            css.write(f'@font-face {{ font-family: "{family}"; src: url("{family}.woff2") format("woff2"); '
                      "font-display: block; }\n")


if __name__ == "__main__":
    main()
