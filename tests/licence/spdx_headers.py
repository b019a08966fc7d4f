#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every file that the project wrote under src, tests, bench and tools says
its licence in its first line, after any #! or XML declaration, in the
comment syntax of its kind. Data is left alone: the golden frames, the fuzz
corpora, the land outlines that the asset generator reads, and JSON, which
has no comments (npm's package.json states its licence in a field), the web
app's manifest among it.

    spdx_headers.py          lists the files without the line; exit 1 if any
    spdx_headers.py --write  puts the line into those files
"""
import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDERS = ("src", "tests", "bench", "tools")
IDENTIFIER = "SPDX-License-Identifier: MIT"


def is_data(path):
    return (path.endswith((".png", ".json", ".webmanifest")) or "/corpus/" in path or path.startswith("tests/golden/")
            or path == "tools/assetgen/land_ne50m.txt")


def header_for(path, first_line):
    """The licence line in the comment syntax of this file's kind."""
    name = os.path.basename(path)
    if name.endswith((".cpp", ".h", ".js", ".mjs")) or (first_line.startswith("#!") and "node" in first_line):
        return "// " + IDENTIFIER
    if name.endswith(".css"):
        return "/* " + IDENTIFIER + " */"
    if name.endswith((".md", ".conf", ".html")) or first_line.startswith("<?xml"):
        return "<!-- " + IDENTIFIER + " -->"
    return "# " + IDENTIFIER  # Python, CMake, shell, R, suppression lists


def files():
    try:
        listed = subprocess.run(["git", "ls-files", *FOLDERS], cwd=ROOT, check=True, capture_output=True,
                                text=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):  # a source tree without its history
        listed = [os.path.relpath(os.path.join(top, name), ROOT)
                  for folder in FOLDERS for top, _, names in os.walk(os.path.join(ROOT, folder))
                  for name in names]
    for path in sorted(filter(None, listed)):
        if is_data(path):
            continue
        with open(os.path.join(ROOT, path), "rb") as file:
            content = file.read()
        if b"\0" not in content:
            yield path, content.decode("utf-8")


def where_it_belongs(lines):
    """The index of the line that must hold the identifier."""
    return 1 if lines and lines[0].startswith(("#!", "<?xml", "<!DOCTYPE")) else 0


def main():
    write = "--write" in sys.argv[1:]
    missing = []
    for path, text in files():
        lines = text.split("\n")
        at = where_it_belongs(lines)
        header = header_for(path, lines[0] if lines else "")
        if len(lines) > at and lines[at] == header:
            continue
        missing.append(path)
        if write:
            lines.insert(at, header)
            with open(os.path.join(ROOT, path), "w", encoding="utf-8") as file:
                file.write("\n".join(lines))
    for path in missing:
        print(("licence line added: " if write else "no licence line: ") + path)
    return 0 if write or not missing else 1


if __name__ == "__main__":
    sys.exit(main())
