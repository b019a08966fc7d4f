# SPDX-License-Identifier: MIT
"""The site's archive as the build writes it: every file of the site at its
top, the licences among them, each dated at the newest changelog entry and
readable by all; packed again from a copy whose files have other times and
modes, it is the same bytes; a folder that is no built site gives no
archive and one line on stderr."""

import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest
import zipfile

SITE = pathlib.Path(os.environ.get("PYONK_SITE", ""))
ARCHIVE = pathlib.Path(os.environ.get("PYONK_WEB_ARCHIVE", ""))
SOURCE_DIR = pathlib.Path(os.environ.get("PYONK_SOURCE_DIR", ""))
TOOL = SOURCE_DIR / "tools" / "web" / "archive.py"
CHANGELOG = SOURCE_DIR / "packaging" / "changelog"


def pack(site, out):
    return subprocess.run(["/usr/bin/python3", str(TOOL), "--site", str(site), "--changelog", str(CHANGELOG),
                           "--out", str(out)], capture_output=True, text=True)


class Archive(unittest.TestCase):
    def setUp(self):
        self.scratch = pathlib.Path(tempfile.mkdtemp(prefix="pyonk-archive-"))

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def test_the_site_at_the_top_with_its_licences_dated_at_the_release(self):
        files = sorted(path.relative_to(SITE).as_posix() for path in SITE.rglob("*") if path.is_file())
        with zipfile.ZipFile(ARCHIVE) as archive:
            entries = archive.infolist()
            self.assertEqual([entry.filename for entry in entries], files)
            for name in ("index.html", "service-worker.js", "manifest.webmanifest", "licences/pyonk.txt",
                         "licences/pictures-and-tunes.txt"):
                self.assertIn(name, files)
            for entry in entries:
                with self.subTest(entry=entry.filename):
                    self.assertEqual(entry.date_time, (2026, 12, 13, 12, 0, 0))
                    self.assertEqual(entry.external_attr >> 16, 0o100644)
                    self.assertEqual(archive.read(entry), (SITE / entry.filename).read_bytes())

    def test_other_times_and_modes_give_the_same_bytes(self):
        copy = self.scratch / "site"
        shutil.copytree(SITE, copy)
        for number, path in enumerate(sorted(copy.rglob("*"))):
            if path.is_file():
                os.chmod(path, 0o600 if number % 2 else 0o755)
                os.utime(path, (1_000_000_000 + number, 1_000_000_000 + number))
        first, second = self.scratch / "first.zip", self.scratch / "second.zip"
        for out in (first, second):
            self.assertEqual(pack(copy, out).returncode, 0)
        self.assertEqual(first.read_bytes(), second.read_bytes())
        self.assertEqual(first.read_bytes(), ARCHIVE.read_bytes())

    def test_a_folder_that_is_no_site_gives_no_archive(self):
        (self.scratch / "empty").mkdir()
        out = self.scratch / "none.zip"
        result = pack(self.scratch / "empty", out)
        self.assertEqual(result.returncode, 1)
        self.assertIn("no index.html", result.stderr)
        self.assertEqual(len(result.stderr.splitlines()), 1)
        self.assertEqual(sorted(path.name for path in self.scratch.iterdir()), ["empty"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
