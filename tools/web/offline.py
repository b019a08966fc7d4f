#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes the site's service worker: the worker's source with the build
written into it, a name computed over the content of every file of the site,
each file with its SHA-256, the files kept at install and the picture sets.

    offline.py --site build/web/site --worker src/platform/web/site/service-worker.js

Run it last, over the finished site; run it again over a site changed by
hand, and the changed site is a new build that replaces the old one in the
browsers that kept it. The same files give the same worker, byte for byte.
"""

import argparse
import hashlib
import json
import pathlib
import re
import sys

WORKER = "service-worker.js"
PLACEHOLDER = "var BUILD = null;"
# Kept only once used: the documents apart from the game, the licences, and
# the app's icons but its smallest, which Chromium fetches at every visit to
# know whether the site may be installed; the others are fetched only when
# the app is installed. The pictures go by set.
KEPT_WHEN_USED = ("homepage/", "licences/")
LICENCE_SUFFIX = ".txt"
MANIFEST = "manifest.webmanifest"
PICTURE = re.compile(r"^(?P<name>[^/]+?)(?P<set>@[23]x)?\.gif$")


def site_files(site):
    """Every file of the site but the worker, by its path from the site's top."""
    files = {}
    for path in sorted(site.rglob("*")):
        name = path.relative_to(site).as_posix()
        if path.is_file() and name != WORKER:
            files[name] = hashlib.sha256(path.read_bytes()).hexdigest()
    return files


def larger_app_icons(site):
    """The manifest's icons but the smallest, which are kept when used."""
    manifest = site / MANIFEST
    if not manifest.exists():
        return []
    icons = json.loads(manifest.read_text(encoding="utf-8")).get("icons", [])
    by_size = sorted(icons, key=lambda icon: max(int(size.split("x")[0]) for size in icon["sizes"].split()))
    return [icon["src"] for icon in by_size[1:]]


def build(files, kept_when_used=()):
    content = hashlib.sha256()
    for name, digest in files.items():
        content.update(("%s\0%s\n" % (name, digest)).encode())
    pictures = {"": [], "@2x": [], "@3x": []}
    install = []
    for name in files:
        picture = PICTURE.match(name)
        if picture:
            pictures[picture.group("set") or ""].append(name)
        elif not (name.startswith(KEPT_WHEN_USED) or name.endswith(LICENCE_SUFFIX) or name in kept_when_used):
            install.append(name)
    plain = [PICTURE.match(name).group("name") for name in pictures[""]]
    for set_name, names in pictures.items():
        if [PICTURE.match(name).group("name") for name in names] != plain:
            raise ValueError("the picture set %r does not hold the same pictures as the plain one" % set_name)
    return {"name": content.hexdigest()[:20], "files": files, "install": install, "pictures": pictures}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--worker", type=pathlib.Path, required=True, help="the worker's source")
    args = parser.parse_args()
    source = args.worker.read_text(encoding="utf-8")
    if source.count(PLACEHOLDER) != 1:
        print("offline.py: %s has no single line %r to fill in" % (args.worker, PLACEHOLDER), file=sys.stderr)
        return 1
    try:
        written = build(site_files(args.site), larger_app_icons(args.site))
    except ValueError as error:
        print("offline.py: %s" % error, file=sys.stderr)
        return 1
    text = "var BUILD = %s;" % json.dumps(written, indent=1, ensure_ascii=True)
    (args.site / WORKER).write_text(source.replace(PLACEHOLDER, text), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
