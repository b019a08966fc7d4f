# SPDX-License-Identifier: MIT
"""A private X server and the game running on it, for end-to-end tests.

Each test gets its own Xvfb (the display number is chosen by the server), so
tests can run side by side. There is no window manager: window-manager
requests such as closing a window are sent the way a window manager sends them.
"""

import os
import signal
import subprocess
import tempfile
import time

from Xlib import X, Xatom, display, protocol


H_P_FACE = (255, 0, 255)  # the "H P" button, shown once a game has ended
# Four points of that button's face (67 x 25 pixels at 638, 8) clear of its
# caption, its bevel and its focus rectangle. One point is not enough: the
# magenta "NOx" labels drift across the same place during play.
H_P_FACE_POINTS = ((643, 12), (643, 28), (699, 12), (699, 28))


class Session:
    def __init__(self, game_binary, extra_env=None, screen="1024x768x24"):
        self.game_binary = game_binary
        self.extra_env = extra_env or {}
        self.screen = screen
        self.xvfb = None
        self.game = None
        self.display = None
        self.xsettings = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        # -noreset: without it the server starts over whenever its last client
        # leaves, as when SDL's probe of the display closes its connection,
        # and a client that connects meanwhile is dropped.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            self.display_name = ":" + pipe.readline().strip()
        self.display = display.Display(self.display_name)
        return self

    def __exit__(self, *exc):
        if self.game:
            # The whole group: under a tracer the game is the tracer's child,
            # and it would live on holding the output pipes open.
            if self.game.poll() is None:
                os.killpg(self.game.pid, signal.SIGKILL)
            try:
                self.game.communicate(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(self.game.pid, signal.SIGKILL)
        if self.xsettings:
            self.xsettings.terminate()
            self.xsettings.wait()
        if self.display:
            self.display.close()
        self.xvfb.terminate()
        self.xvfb.wait()

    def env(self):
        env = dict(os.environ, DISPLAY=self.display_name)
        env.update(self.extra_env)
        return env

    def start_game(self, cwd=None, under=()):
        """Starts the game, under a tracer or other wrapper command if given."""
        self.game = subprocess.Popen([*under, self.game_binary], env=self.env(), cwd=cwd,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                     start_new_session=True)
        return self.game

    def tool_env(self):
        """The test's own environment on the private display, for its tools."""
        return dict(os.environ, DISPLAY=self.display_name)

    def set_resources(self, text):
        """Merges lines such as "Xft.dpi: 192" into the X resource database,
        as a desktop's session does at login."""
        subprocess.run(["xrdb", "-merge", "-nocpp"], input=text, env=self.tool_env(), check=True,
                       capture_output=True, text=True)

    def start_xsettings_manager(self, settings):
        """Runs an XSETTINGS manager offering the settings, such as
        {"Gdk/WindowScalingFactor": 2}, and waits until it owns the screen's
        selection, as a desktop's settings daemon does."""
        with tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False) as config:
            config.writelines(f"{name} {value}\n" for name, value in settings.items())
        self.xsettings = subprocess.Popen(["xsettingsd", "-c", config.name], env=self.tool_env(),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        selection = self.display.intern_atom("_XSETTINGS_S0")
        try:
            wait_until(lambda: self.display.get_selection_owner(selection) != X.NONE, what="the XSETTINGS manager")
        finally:
            os.unlink(config.name)

    def save_screenshot(self, window, path):
        """A PNG of the window, for a person to look at."""
        subprocess.run(["import", "-window", str(window.id), path], env=self.tool_env(), check=True,
                       capture_output=True)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.tool_env(), check=True,
                              capture_output=True, text=True).stdout

    def find_window(self, name="pyonk", timeout=10.0):
        """The game's mapped window, found by its title with xdotool."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"],
                                   env=self.tool_env(), capture_output=True, text=True)
            ids = found.stdout.split()
            if ids:
                return self.display.create_resource_object("window", int(ids[0]))
            if self.game and self.game.poll() is not None:
                raise AssertionError("the game ended early: " + self.game.communicate()[1])
            time.sleep(0.05)
        raise AssertionError("no window named " + name)

    def property(self, window, name, kind=X.AnyPropertyType):
        reply = window.get_full_property(self.display.intern_atom(name), kind)
        return None if reply is None else reply.value

    def pixel(self, window, x, y):
        """The colour at a point of the window's client area, as (r, g, b)."""
        image = window.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        b, g, r = image.data[0], image.data[1], image.data[2]
        return (r, g, b)

    def screenshot(self, window):
        """The client area as rows of (r, g, b)."""
        geometry = window.get_geometry()
        image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        data, width = image.data, geometry.width
        return [[(data[(y * width + x) * 4 + 2], data[(y * width + x) * 4 + 1], data[(y * width + x) * 4])
                 for x in range(width)] for y in range(geometry.height)]

    def shows_h_p(self, window):
        """Whether the "H P" button shows, as it does once a game has ended."""
        return all(self.pixel(window, x, y) == H_P_FACE for x, y in H_P_FACE_POINTS)

    def play_to_a_loss(self, window, timeout=40.0):
        """Starts a game from the title screen with the space key and fires
        its three missiles until the game is lost."""
        self.xdotool("key", "--window", str(window.id), "space")  # start
        self.fire_until_the_game_ends(window, timeout)

    def fire_until_the_game_ends(self, window, timeout=40.0):
        """Keeps pressing the space key, which fires whenever the launcher is
        back with the focus, until the third missile's exit has ended the
        game and "H P" shows. Pressing on rather than sleeping a flight's
        length keeps this right on a machine slowed by other work."""
        deadline = time.monotonic() + timeout
        while not self.shows_h_p(window):
            if time.monotonic() > deadline:
                raise AssertionError("the game did not end")
            self.xdotool("key", "--window", str(window.id), "space")
            time.sleep(0.3)

    def ask_to_close(self, window):
        """WM_DELETE_WINDOW, as a window manager sends it for the close box."""
        protocols = self.display.intern_atom("WM_PROTOCOLS")
        delete = self.display.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()

    def wait_for_exit(self, timeout=5.0):
        """The exit code and what the game wrote on stderr."""
        try:
            _, stderr = self.game.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the game did not end")
        return self.game.returncode, stderr


class Pixels:
    """A rectangle of a window's pixels, read at once and looked up in the
    window's coordinates as (r, g, b)."""

    def __init__(self, window, left, top, width, height):
        self.data = window.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF).data
        self.left, self.top, self.width, self.height = left, top, width, height

    def __call__(self, x, y):
        at = ((y - self.top) * self.width + x - self.left) * 4
        return (self.data[at + 2], self.data[at + 1], self.data[at])

    def count(self, colour):
        r, g, b = colour
        data = self.data
        return sum(1 for i in range(0, len(data), 4) if data[i + 2] == r and data[i + 1] == g and data[i] == b)


def audio_threads(pid):
    """SDL's threads that feed an open audio device."""
    names = []
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/comm", encoding="utf-8") as comm:
                names.append(comm.read().strip())
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return [name for name in names if name.startswith("SDLAudioP")]


def wait_until(condition, timeout=5.0, what="condition"):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def wait_for_span(read_span, expected, what="the launcher"):
    """Waits until read_span() gives a (start, end) whose edges each lie within
    a pixel of expected's, as edges rounded from twips at a scale may, and
    returns it."""
    seen = []

    def near_expected():
        seen.append(read_span())
        return seen[-1] and all(abs(edge - want) <= 1 for edge, want in zip(seen[-1], expected))

    try:
        # A guard, not a timing: a sanitised game on a busy machine draws slowly.
        wait_until(near_expected, timeout=15)
    except AssertionError:
        raise AssertionError(f"{what} is not at {expected}: last seen at {seen[-1]}") from None
    return seen[-1]
