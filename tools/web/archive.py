#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Packs the built site into one zip archive to publish, the site at the
archive's top, so that it unpacks into any folder of a static host.

    archive.py --site build/web/site --changelog packaging/changelog --out pyonk-web-0.1.0.zip

The same site gives the same bytes: the files in the order of their paths,
each dated at the newest changelog entry's time, readable by all and
writable by the owner, compressed at one fixed level, with no extra fields.
"""

import argparse
import email.utils
import os
import pathlib
import sys
import tempfile
import zipfile


def release_time(changelog):
    """The date of the newest entry of a changelog in Debian's format."""
    with open(changelog, encoding="utf-8") as file:
        for line in file:
            if line.startswith(" -- "):
                stamp = email.utils.parsedate_to_datetime(line.split(">", 1)[1].strip())
                return stamp.utctimetuple()[:6]
    raise ValueError("%s has no entry with a date" % changelog)


def pack(site, out, date_time):
    files = sorted((path.relative_to(site).as_posix(), path) for path in site.rglob("*") if path.is_file())
    if not any(name == "index.html" for name, _ in files):
        raise ValueError("%s holds no index.html: is the site built?" % site)
    # Written beside the archive and moved over it, so that an interrupted
    # build never leaves half an archive under the final name.
    handle, partial = tempfile.mkstemp(prefix=out.name + ".", dir=out.parent)
    os.close(handle)
    try:
        with zipfile.ZipFile(partial, "w") as archive:
            for name, path in files:
                entry = zipfile.ZipInfo(name, date_time)
                entry.create_system = 3  # Unix, so that the mode below is heard
                entry.external_attr = (0o100644 << 16)
                entry.compress_type = zipfile.ZIP_DEFLATED
                archive.writestr(entry, path.read_bytes(), compresslevel=9)
        os.chmod(partial, 0o644)
        os.replace(partial, out)
    except BaseException:
        os.unlink(partial)
        raise


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--changelog", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    try:
        pack(args.site, args.out, release_time(args.changelog))
    except (OSError, ValueError) as error:
        print("archive.py: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
