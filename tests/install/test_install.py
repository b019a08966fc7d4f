# SPDX-License-Identifier: MIT
"""Installs the game the way a packager does and runs the installed copy, in
two layouts: `cmake --install` of this build tree (bin/ and share/pyonk), and
the Debian package that the deb preset builds (/usr/games/pyonk and
/usr/share/games/pyonk), unpacked into a scratch root. Each tree is checked
for its layout, the options, the window from an unrelated directory on a
private X server, and the desktop entry and metainfo through their
validators; the package also through lintian, and for its changelog,
copyright file and hardening.

The tree of `cmake --install` is installed for one prefix under DESTDIR and
then moved elsewhere before it runs, so that a path baked in at build time
shows up as a failure.
"""

import gzip
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

from debian.copyright import Copyright
from x11_session import Session, wait_until

BUILD_DIR = os.environ["PYONK_BUILD_DIR"]
SOURCE_DIR = os.environ["PYONK_SOURCE_DIR"]
VERSION = os.environ["PYONK_VERSION"]
CMAKE = os.environ["CMAKE_COMMAND"]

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


def run_checked(args, what, **kwargs):
    done = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        raise AssertionError(f"{what} failed:\n{done.stdout}{done.stderr}")
    return done.stdout


class InstalledTreeChecks:
    """What every installed tree must do. A test class names the install
    directories relative to the prefix and installs into a scratch
    directory, returning the prefix."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="pyonk-install-")
        try:
            cls.prefix = cls.install(cls.scratch)
        except BaseException:
            shutil.rmtree(cls.scratch)
            raise
        cls.binary = os.path.join(cls.prefix, cls.bindir, "pyonk")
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

    def manual_page(self):
        with gzip.open(self.path(self.mandir, "man6", "pyonk.6.gz"), "rt", encoding="utf-8") as page:
            return page.read()

    def test_layout(self):
        self.assertTrue(os.access(self.binary, os.X_OK))
        self.assertIn("polluted_earth.gif", self.data_files)
        installed_data = files_under(self.path(self.datadir, "pyonk"))
        for name in self.data_files:
            self.assertIn(name, installed_data)
        for size in ICON_SIZES:
            icon = self.path(self.datarootdir, "icons", "hicolor", f"{size}x{size}", "apps", "pyonk.png")
            self.assertEqual(png_size(icon), (size, size), icon)

        # The menu entry starts the installed program with the installed icon.
        entry = desktop_entry(self.path(self.datarootdir, "applications", "pyonk.desktop"))
        self.assertEqual(entry["Exec"], "pyonk")
        self.assertEqual(entry["Icon"], "pyonk")
        self.assertEqual(entry["Categories"], "Game;ArcadeGame;")
        self.assertTrue(entry.get("Name[ja]") and entry.get("Comment[ja]"))

        # The metainfo names that entry, the installed binary and the
        # licence, its newest release is this version, and its screenshot
        # ships in the data.
        metainfo = ET.parse(self.path(self.datarootdir, "metainfo", METAINFO_ID + ".metainfo.xml")).getroot()
        self.assertEqual(metainfo.findtext("id"), METAINFO_ID)
        self.assertEqual(metainfo.findtext("launchable[@type='desktop-id']"), "pyonk.desktop")
        self.assertEqual(metainfo.findtext("provides/binary"), "pyonk")
        self.assertEqual(metainfo.findtext("project_license"), "MIT")
        self.assertEqual(metainfo.find("releases/release").get("version"), VERSION)
        image = metainfo.find("screenshots/screenshot/image")
        shipped = self.path(self.datadir, "pyonk", "screenshots", os.path.basename(image.text))
        self.assertEqual(png_size(shipped), (int(image.get("width")), int(image.get("height"))))

        # The manual page is compressed, carries this version and tells where
        # the data lies from the executable.
        page = self.manual_page()
        self.assertRegex(page, r'(?m)^\.TH PYONK 6 \S+ "pyonk %s"' % re.escape(VERSION))
        data_from_binary = os.path.relpath(self.path(self.datadir, "pyonk"), os.path.dirname(self.binary))
        self.assertIn(f"\n.I {data_from_binary}/\n", page)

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
            ("desktop-file-validate", [self.path(self.datarootdir, "applications", "pyonk.desktop")]),
            ("appstreamcli", ["validate", "--no-net",
                              self.path(self.datarootdir, "metainfo", METAINFO_ID + ".metainfo.xml")]),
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


class InstalledGame(InstalledTreeChecks, unittest.TestCase):
    """`cmake --install` of this build tree, with its install directories."""

    bindir, datadir = os.environ["PYONK_BINDIR"], os.environ["PYONK_DATADIR"]
    datarootdir, mandir = os.environ["PYONK_DATAROOTDIR"], os.environ["PYONK_MANDIR"]

    @classmethod
    def install(cls, scratch):
        stage = os.path.join(scratch, "stage")
        run_checked([CMAKE, "--install", BUILD_DIR, "--prefix", PREFIX], "cmake --install",
                    env=dict(os.environ, DESTDIR=stage))
        cls.staged_top = sorted(os.listdir(stage))
        moved = os.path.join(scratch, "moved")
        os.rename(stage + PREFIX, moved)
        return moved

    def test_everything_lands_under_the_prefix(self):
        self.assertEqual(self.staged_top, [PREFIX.split("/")[1]])


class DebianPackage(InstalledTreeChecks, unittest.TestCase):
    """The package of the deb preset, built in its own build tree as a
    packager builds it, and unpacked into a scratch root rather than
    installed into the system."""

    DEB_BUILD_DIR = os.path.join(SOURCE_DIR, "build", "deb")
    bindir, datadir, datarootdir, mandir = "games", "share/games", "share", "share/man"
    RECOMMENDED = ("libdecor-0-plugin-1-cairo", "libegl-mesa0", "libgl1-mesa-dri")
    # Rendered at build time, the tunes need neither at run time.
    NOT_NAMED = ("timgm6mb-soundfont", "libfluidsynth3")

    @classmethod
    def install(cls, scratch):
        run_checked([CMAKE, "--workflow", "--preset", "deb"], "cmake --workflow --preset deb", cwd=SOURCE_DIR)
        arch = run_checked(["dpkg", "--print-architecture"], "dpkg --print-architecture").strip()
        cls.package = os.path.join(cls.DEB_BUILD_DIR, f"pyonk_{VERSION}_{arch}.deb")
        cls.root = os.path.join(scratch, "root")
        run_checked(["dpkg-deb", "-x", cls.package, cls.root], "dpkg-deb -x")
        return os.path.join(cls.root, "usr")

    def control_field(self, name):
        return run_checked(["dpkg-deb", "--field", self.package, name], "dpkg-deb --field").strip()

    def test_lintian_reports_no_error_or_warning(self):
        # Its exit status is no guide: it fails only on errors by default.
        result = subprocess.run(["lintian", self.package], capture_output=True, text=True, timeout=600)
        complaints = [line for line in result.stdout.splitlines() if line.startswith(("E:", "W:"))]
        self.assertEqual(complaints, [], result.stdout + result.stderr)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_games_layout_under_usr_only(self):
        top = files_under(self.root)
        self.assertTrue(all(name.startswith("usr/") for name in top), top)
        self.assertFalse(os.path.exists(self.path("bin")))
        self.assertFalse(os.path.exists(self.path("share", "pyonk")))
        self.assertIn("\n.I /usr/games/pyonk\n", self.manual_page())
        self.assertIn("\n.IR /usr/share/games/pyonk/ .\n", self.manual_page())

    def test_control_fields(self):
        self.assertEqual(self.control_field("Version"), VERSION)
        self.assertEqual(self.control_field("Section"), "games")
        self.assertRegex(self.control_field("Maintainer"), r"^[^<>]+ <[^@<>]+@example\.org>$")
        recommended = [name.strip() for name in self.control_field("Recommends").split(",")]
        for name in self.RECOMMENDED:
            self.assertIn(name, recommended)
        named = self.control_field("Depends") + ", " + self.control_field("Recommends")
        for name in self.NOT_NAMED:
            self.assertNotIn(name, named)

    def test_changelog_is_debian_format_for_this_version(self):
        changelog = self.path("share", "doc", "pyonk", "changelog.gz")
        with open(changelog, "rb") as raw:
            header = raw.read(10)
        # gzip -9n: best compression, and neither a name nor a time stored.
        self.assertEqual(header[:3], b"\x1f\x8b\x08")
        self.assertEqual((header[3], header[4:8], header[8]), (0, b"\0\0\0\0", 2))
        plain = os.path.join(self.scratch, "changelog")
        with gzip.open(changelog) as packed, open(plain, "wb") as unpacked:
            shutil.copyfileobj(packed, unpacked)
        newest = run_checked(["dpkg-parsechangelog", "-l", plain, "--show-field", "Version"],
                             "dpkg-parsechangelog").strip()
        self.assertEqual(newest, self.control_field("Version"))

    def test_copyright_file_covers_the_project_and_every_asset(self):
        with open(self.path("share", "doc", "pyonk", "copyright"), encoding="utf-8") as text:
            copyright_ = Copyright(text, strict=True)
        self.assertEqual(copyright_.header.format,
                         "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        self.assertEqual(copyright_.find_files_paragraph("src/main.cpp").license.synopsis, "MIT")

        # Every licence named has its terms, in its paragraph or on its own;
        # the MIT terms are those of LICENSE.
        terms = {p.license.synopsis: p.license.text for p in copyright_.all_license_paragraphs()}
        for paragraph in copyright_.all_files_paragraphs():
            self.assertTrue(paragraph.license.text or terms.get(paragraph.license.synopsis), paragraph.files)
        with open(os.path.join(SOURCE_DIR, "LICENSE"), encoding="utf-8") as licence:
            mit = licence.read()
        self.assertEqual(terms["MIT"].split(), mit[mit.index("Permission is hereby granted"):].split())

        # Every picture and tune has a paragraph of its own, which says
        # where it comes from.
        assets = os.path.join(SOURCE_DIR, "assets")
        media = [name for name in files_under(assets) if name.endswith((".gif", ".png", ".ico", ".mid", ".mp3"))]
        self.assertGreater(len(media), 10)
        for name in media:
            with self.subTest(asset=name):
                paragraph = copyright_.find_files_paragraph("assets/" + name)
                self.assertNotIn("assets/*", paragraph.files)
                self.assertNotIn("*", paragraph.files)
                self.assertTrue(paragraph.comment)

        # The tunes that the build renders hold the soundfont's sounds: their
        # paragraph names its licence beside ours.
        for name in ("pyonkgame2.mp3", "pyonkgame3.mp3"):
            paragraph = copyright_.find_files_paragraph(f"{self.datadir}/pyonk/{name}")
            self.assertEqual(paragraph.license.synopsis, "MIT and GPL-2", name)

    def test_executable_is_hardened(self):
        segments = run_checked(["readelf", "--program-headers", "--wide", self.binary], "readelf")
        self.assertIn("GNU_RELRO", segments)
        dynamic = run_checked(["readelf", "--dynamic", self.binary], "readelf")
        flags = [line.split("Flags:")[1].split() for line in dynamic.splitlines() if "(FLAGS_1)" in line]
        self.assertEqual(flags, [["NOW", "PIE"]])
        imports = run_checked(["nm", "--dynamic", "--undefined-only", self.binary], "nm")
        self.assertIn("__stack_chk_fail", imports)
        self.assertRegex(imports, r"__\w+_chk@")  # fortified functions
        # Stripped as Debian strips: no symbol table, no compiler notes.
        headers = run_checked(["readelf", "--section-headers", "--wide", self.binary], "readelf")
        sections = set(re.findall(r"\]\s+(\.\S+)", headers))
        self.assertIn(".text", sections)
        self.assertEqual(sections & {".symtab", ".comment"}, set())


if __name__ == "__main__":
    unittest.main(verbosity=2)
