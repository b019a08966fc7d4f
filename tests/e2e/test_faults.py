# SPDX-License-Identifier: MIT
"""What the game does when the machine lacks something or something around it
is wrong: no display, no Japanese font, no sound device, no document opener,
broken data files, hostile files in the current directory, signals, an X
server that goes away, and a window that another client destroys."""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from x11_session import Session, audio_threads, wait_until

GAME = os.environ["PYONK_BINARY"]
SOURCE = os.environ["PYONK_SOURCE_DIR"]
DATA = os.path.join(os.path.dirname(os.path.dirname(GAME)), "share", "pyonk")

BLUE = (0, 0, 255)
FACE = (212, 208, 200)  # a standard button's face: the launcher once a game has started
LAUNCHER = (340, 612)
EARTH_PIXEL = (60, 190)  # inside the left part of the polluted Earth, clear of the labels at start


def game_tree(where):
    """A copy of the game, bin/ and share/pyonk/ side by side, to break at will."""
    os.makedirs(os.path.join(where, "bin"))
    shutil.copy2(GAME, os.path.join(where, "bin", "pyonk"))
    shutil.copytree(DATA, os.path.join(where, "share", "pyonk"))
    return os.path.join(where, "bin", "pyonk"), os.path.join(where, "share", "pyonk")


def reddish(colour):
    r, g, b = colour
    return r > b and r > g


def start_a_game(session, window):
    """The space key on the title screen, once it shows (a key that comes
    before the first frame is dropped), and the launcher that shows once the
    game has started."""
    wait_until(lambda: session.pixel(window, 20, 600) == BLUE, what="the title screen")
    session.xdotool("key", "--window", str(window.id), "space")
    wait_until(lambda: session.pixel(window, *LAUNCHER) == FACE, what="the game to start")


def stderr_line(session, text, timeout=5.0):
    """Waits until the game has written a line holding text on stderr while
    it runs, and returns what it wrote so far; wait_for_exit gives the rest."""
    stream = session.game.stderr.fileno()
    seen = b""

    def holds_the_line():
        nonlocal seen
        while select.select([stream], [], [], 0)[0]:
            written = os.read(stream, 4096)
            if not written:
                break
            seen += written
        return text.encode() in seen

    wait_until(holds_the_line, timeout=timeout, what=f"'{text}' on stderr")
    return seen.decode()


class WithoutADisplay(unittest.TestCase):
    def test_one_clear_line_and_exit_code_one(self):
        for display in (None, ":97"):
            with self.subTest(display=display):
                env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
                if display:
                    env["DISPLAY"] = display
                run = subprocess.run([GAME], env=env, capture_output=True, text=True, timeout=20)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(len(run.stderr.splitlines()), 1, run.stderr)
                self.assertIn("display", run.stderr)


class WithoutJapaneseFonts(unittest.TestCase):
    def test_names_the_packages_and_exits_one(self):
        latin_only = os.path.join(SOURCE, "tests", "platform", "sdl", "drawing", "latin-only-fonts.conf")
        with Session(GAME, {"FONTCONFIG_FILE": latin_only}) as session:
            game = session.start_game()
            code, stderr = session.wait_for_exit()
            self.assertEqual(code, 1)
            self.assertEqual(len(stderr.splitlines()), 1, stderr)
            self.assertIn("fonts-ipafont-gothic", stderr)


BREAKS = {
    "missing": lambda path: os.remove(path),
    "empty": lambda path: open(path, "wb").close(),
    "truncated": lambda path: os.truncate(path, os.path.getsize(path) // 3),
    "garbage": lambda path: open(path, "wb").write(bytes(range(256)) * 40),
}


class BrokenDataFiles(unittest.TestCase):
    """Each picture, the icon and each tune, broken in each way: the game names
    the file once on stderr, starts a game (its music included) and ends
    cleanly."""

    def test_each_broken_file_is_named_once_and_the_game_goes_on(self):
        # The tunes are played from their renderings, the MIDI files only ship.
        files = ("polluted_earth.gif", "shining_earth.gif", "rocket.gif", "pyonk.ico",
                 "pyonkgame2.mp3", "pyonkgame3.mp3", "lose2.mp3")
        for name in files:
            for how, breaking in BREAKS.items():
                with self.subTest(file=name, how=how), tempfile.TemporaryDirectory() as where:
                    binary, data = game_tree(where)
                    breaking(os.path.join(data, name))
                    with Session(binary, {"SDL_AUDIODRIVER": "dummy"}) as session:
                        session.start_game(cwd=where)
                        window = session.find_window()
                        start_a_game(session, window)
                        # The tunes are read and checked once the music worker
                        # opens its player, after the first frame.
                        told = stderr_line(session, name)
                        session.ask_to_close(window)
                        code, rest = session.wait_for_exit()
                        stderr = told + rest
                    self.assertEqual(code, 0, stderr)
                    lines = [line for line in stderr.splitlines() if name in line]
                    self.assertEqual(len(lines), 1, stderr)


class NoSoundDevice(unittest.TestCase):
    def test_the_game_plays_silently_with_at_most_one_line(self):
        with Session(GAME, {"SDL_AUDIODRIVER": "no-such-driver"}) as session:
            session.start_game()
            window = session.find_window()
            start_a_game(session, window)
            session.ask_to_close(window)
            code, stderr = session.wait_for_exit()
        self.assertEqual(code, 0, stderr)
        self.assertLessEqual(len(stderr.splitlines()), 1, stderr)


class TheHomePageCannotBeOpened(unittest.TestCase):
    def test_without_an_opener_or_without_the_page_one_line_and_the_game_goes_on(self):
        for case in ("no opener", "no page"):
            with self.subTest(case=case), tempfile.TemporaryDirectory() as where:
                binary, data = game_tree(where)
                env = {"SDL_AUDIODRIVER": "dummy"}
                if case == "no opener":
                    os.makedirs(os.path.join(where, "empty"))
                    env["PATH"] = os.path.join(where, "empty")
                else:
                    shutil.rmtree(os.path.join(data, "homepage"))
                with Session(binary, env) as session:
                    session.start_game(cwd=where)
                    window = session.find_window()
                    session.play_to_a_loss(window)
                    session.xdotool("mousemove", "--window", str(window.id), "671", "20", "click", "1")
                    told = stderr_line(session, "home page")
                    self.assertTrue(session.shows_h_p(window), "the game goes on")
                    session.ask_to_close(window)
                    code, rest = session.wait_for_exit()
                    stderr = told + rest
                self.assertEqual(code, 0, stderr)
                lines = [line for line in stderr.splitlines() if "home page" in line]
                self.assertEqual(len(lines), 1, stderr)
                self.assertIn("xdg-open" if case == "no opener" else "index.html", lines[0])


class HostileFilesInTheCurrentDirectory(unittest.TestCase):
    def test_are_never_read(self):
        with tempfile.TemporaryDirectory() as hostile:
            # A shining Earth under the polluted Earth's name would show blue-green.
            shutil.copy(os.path.join(DATA, "shining_earth.gif"), os.path.join(hostile, "polluted_earth.gif"))
            for name in ("pyonkgame2.mid", "pyonkgame2.mp3", "pyonkgame3.mid", "pyonkgame3.mp3", "lose2.mp3",
                         "pyonk.ico", "pyonk-fonts.conf"):
                with open(os.path.join(hostile, name), "wb") as fake:
                    fake.write(b"\x00not what it claims to be\xff" * 100)
            os.makedirs(os.path.join(hostile, "share", "pyonk"))
            with Session(GAME, {"SDL_AUDIODRIVER": "dummy"}) as session:
                session.start_game(cwd=hostile)
                window = session.find_window()
                wait_until(lambda: reddish(session.pixel(window, *EARTH_PIXEL)), what="the polluted Earth")
                start_a_game(session, window)
                # The device opens for the game music, read from the data
                # directory.
                wait_until(lambda: audio_threads(session.game.pid), what="the music")
                session.ask_to_close(window)
                code, stderr = session.wait_for_exit()
            self.assertEqual(code, 0, stderr)
            self.assertEqual(stderr, "")


class Signals(unittest.TestCase):
    """SIGINT and SIGTERM end the game cleanly, on the title screen and while
    the game music holds the device open. How soon is measured in
    bench/exit_latency."""

    def test_interrupt_and_terminate_end_the_game_cleanly(self):
        for moment in ("the title screen", "a game"):
            for sig in (signal.SIGINT, signal.SIGTERM):
                with self.subTest(moment=moment, signal=sig.name), \
                        Session(GAME, {"SDL_AUDIODRIVER": "dummy"}) as session:
                    game = session.start_game()
                    window = session.find_window()
                    wait_until(lambda: session.pixel(window, 20, 600) == BLUE, what="the title screen")
                    if moment == "a game":
                        start_a_game(session, window)
                        wait_until(lambda: audio_threads(game.pid), what="the game music")
                    game.send_signal(sig)
                    code, stderr = session.wait_for_exit()
                    self.assertEqual(code, 0, stderr)


class TheXServerDies(unittest.TestCase):
    def test_the_game_ends_within_a_second(self):
        with Session(GAME) as session:
            game = session.start_game()
            session.find_window()
            session.display.close()
            session.display = None
            gone = time.monotonic()
            session.xvfb.kill()
            session.xvfb.wait()
            code, _ = session.wait_for_exit(timeout=5)
            self.assertLess(time.monotonic() - gone, 1.0)
            self.assertNotEqual(code, 0)
            self.assertGreater(code, 0, "ended by a signal, not by exiting")


class AnotherClientDestroysTheWindow(unittest.TestCase):
    def test_one_line_and_exit_code_one(self):
        # On the title screen and during a game the game's next request on the
        # gone window differs: a property, an X Input request, a picture.
        for moment in ("title screen", "game"):
            with self.subTest(moment=moment), Session(GAME, {"SDL_AUDIODRIVER": "dummy"}) as session:
                session.start_game()
                window = session.find_window()
                if moment == "game":
                    start_a_game(session, window)
                session.xdotool("windowclose", str(window.id))
                code, stderr = session.wait_for_exit()
                self.assertEqual(code, 1)
                self.assertEqual(stderr, "pyonk: the window was closed from outside\n")


if __name__ == "__main__":
    unittest.main(verbosity=2)
