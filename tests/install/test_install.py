"""Installs this build tree the way a packager does and runs the installed
copy: the layout, the options, the window from an unrelated directory on a
private X server, and the desktop entry and metainfo through their validators.

The tree is installed for one prefix under DESTDIR and then moved elsewhere
before it runs, so that a path baked in at build time shows up as a failure.
"""

import gzip
import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from x11_session import Session, wait_until

BUILD_DIR = os.environ["PYONK_BUILD_DIR"]
VERSION = os.environ["PYONK_VERSION"]
CMAKE = os.environ["CMAKE_COMMAND"]
# The install directories of this build, relative to the prefix.
BINDIR, DATADIR = os.environ["PYONK_BINDIR"], os.environ["PYONK_DATADIR"]
DATAROOTDIR, MANDIR = os.environ["PYONK_DATAROOTDIR"], os.environ["PYONK_MANDIR"]

PREFIX = "/opt/pyonk-install-test"
METAINFO_ID = "io.github.pyonk.pyonk"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)

# In the left part of the polluted Earth, clear of the labels and of the
# instruction box; the window's field around the Earth is pure blue.
EARTH_LEFT = (60, 190)
BLUE = (0, 0, 255)


def is_polluted_earth(rgb):
    r, g, b = rgb
    return 70 <= r <= 170 and r >= g + 20 and r >= b + 20


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n" and header[12:16] == b"IHDR", path
    return int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")


def desktop_entry(path):
    entry, section = {}, None
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section == "[Desktop Entry]" and "=" in line:
                key, value = line.split("=", 1)
                entry[key] = value
    return entry


def files_under(top):
    return sorted(os.path.relpath(os.path.join(folder, name), top)
                  for folder, _, names in os.walk(top) for name in names)


def without_display():
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    return env


class InstalledGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="pyonk-install-")
        stage = os.path.join(cls.scratch, "stage")
        installed = subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", PREFIX],
                                   env=dict(os.environ, DESTDIR=stage), capture_output=True, text=True)
        if installed.returncode != 0:
            shutil.rmtree(cls.scratch)
            raise AssertionError("cmake --install failed:\n" + installed.stdout + installed.stderr)
        cls.staged_top = sorted(os.listdir(stage))
        cls.prefix = os.path.join(cls.scratch, "moved")
        os.rename(stage + PREFIX, cls.prefix)
        cls.binary = os.path.join(cls.prefix, BINDIR, "pyonk")
        # The game's data, as the build tree holds it.
        cls.data_files = files_under(os.path.join(BUILD_DIR, "share", "pyonk"))
        cls.elsewhere = os.path.join(cls.scratch, "elsewhere")
        os.mkdir(cls.elsewhere)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def path(self, *parts):
        return os.path.join(self.prefix, *parts)

    def run_installed(self, *args, env=None):
        return subprocess.run([self.binary, *args], cwd=self.elsewhere, env=env or without_display(),
                              capture_output=True, text=True, timeout=30)

    def test_layout(self):
        # Everything lands under the prefix, nothing beside it.
        self.assertEqual(self.staged_top, [PREFIX.split("/")[1]])
        self.assertTrue(os.access(self.binary, os.X_OK))
        self.assertIn("polluted_earth.gif", self.data_files)
        installed_data = files_under(self.path(DATADIR, "pyonk"))
        for name in self.data_files:
            self.assertIn(name, installed_data)
        for size in ICON_SIZES:
            icon = self.path(DATAROOTDIR, "icons", "hicolor", f"{size}x{size}", "apps", "pyonk.png")
            self.assertEqual(png_size(icon), (size, size), icon)

        # The menu entry starts the installed program with the installed icon.
        entry = desktop_entry(self.path(DATAROOTDIR, "applications", "pyonk.desktop"))
        self.assertEqual(entry["Exec"], "pyonk")
        self.assertEqual(entry["Icon"], "pyonk")
        self.assertEqual(entry["Categories"], "Game;ArcadeGame;")
        self.assertTrue(entry.get("Name[ja]") and entry.get("Comment[ja]"))

        # The metainfo names that entry and the installed binary, its newest
        # release is this version, and its screenshot ships in the data.
        metainfo = ET.parse(self.path(DATAROOTDIR, "metainfo", METAINFO_ID + ".metainfo.xml")).getroot()
        self.assertEqual(metainfo.findtext("id"), METAINFO_ID)
        self.assertEqual(metainfo.findtext("launchable[@type='desktop-id']"), "pyonk.desktop")
        self.assertEqual(metainfo.findtext("provides/binary"), "pyonk")
        self.assertEqual(metainfo.find("releases/release").get("version"), VERSION)
        image = metainfo.find("screenshots/screenshot/image")
        shipped = self.path(DATADIR, "pyonk", "screenshots", os.path.basename(image.text))
        self.assertEqual(png_size(shipped), (int(image.get("width")), int(image.get("height"))))

        # The manual page is compressed and carries this version.
        with gzip.open(self.path(MANDIR, "man6", "pyonk.6.gz"), "rt", encoding="utf-8") as page:
            self.assertRegex(page.read(), r'(?m)^\.TH PYONK 6 \S+ "pyonk %s"' % VERSION.replace(".", r"\."))

    def test_options_need_no_display(self):
        version = self.run_installed("--version")
        self.assertEqual((version.returncode, version.stdout, version.stderr), (0, f"pyonk {VERSION}\n", ""))

        help_ = self.run_installed("--help")
        self.assertEqual((help_.returncode, help_.stderr), (0, ""))
        self.assertTrue(help_.stdout.startswith("Usage: pyonk [--help | --version]\n"), help_.stdout)
        self.assertLessEqual(len(help_.stdout.splitlines()), 20)

        for args in (["--bogus"], ["-h"], ["--Version"], [""], ["--version", "extra"], ["--help", "--help"]):
            with self.subTest(args=args):
                wrong = self.run_installed(*args)
                self.assertEqual((wrong.returncode, wrong.stdout), (2, ""))
                self.assertIn("Usage: pyonk", wrong.stderr)

    def test_window_shows_the_earth_from_an_unrelated_directory(self):
        with Session(self.binary) as session:
            session.start_game(cwd=self.elsewhere)
            window = session.find_window()
            wait_until(lambda: is_polluted_earth(session.pixel(window, *EARTH_LEFT)), timeout=10,
                       what="the polluted Earth at %s" % (EARTH_LEFT,))
            self.assertEqual(session.pixel(window, 20, 600), BLUE)
            session.ask_to_close(window)
            code, stderr = session.wait_for_exit()
            self.assertEqual(code, 0, stderr)
            # A picture or font set-up that the game could not load is named on stderr.
            for name in self.data_files:
                self.assertNotIn(os.path.basename(name), stderr)
        # Run from there, the game left nothing in the current directory.
        self.assertEqual(os.listdir(self.elsewhere), [])

    def test_validators(self):
        checks = [
            ("desktop-file-validate", [self.path(DATAROOTDIR, "applications", "pyonk.desktop")]),
            ("appstreamcli", ["validate", "--no-net", self.path(DATAROOTDIR, "metainfo", METAINFO_ID + ".metainfo.xml")]),
        ]
        ran = 0
        for tool, args in checks:
            if shutil.which(tool) is None:
                continue
            with self.subTest(tool=tool):
                result = subprocess.run([tool, *args], capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                if tool == "desktop-file-validate":
                    self.assertEqual(result.stdout + result.stderr, "")
                ran += 1
        if ran == 0:
            self.skipTest("neither desktop-file-validate nor appstreamcli is installed")


if __name__ == "__main__":
    unittest.main(verbosity=2)
