# SPDX-License-Identifier: MIT
"""The game on a real sound server that dies during a game and comes back: a
private PulseAudio with a null sink, heard through its monitor with parec.
The game plays on silently after one line on stderr, and the next tune it
plays, once the server is back, sounds."""

import array
import os
import shutil
import select
import signal
import subprocess
import tempfile
import unittest

from x11_session import Session, wait_until

GAME = os.environ["PYONK_BINARY"]

BLUE = (0, 0, 255)
FACE = (212, 208, 200)  # the launcher's face
LOST_LINE = "pyonk: the sound device went away; the game plays on silently\n"
BYTES_PER_SECOND = 44100 * 2 * 2  # what parec records: 16-bit stereo
# Well above the null sink's silence, which is exact zeros.
AUDIBLE = 300


class PulseServer:
    """A private PulseAudio with a null sink named "game", on a socket in a
    directory of its own, that the test can kill and start again."""

    def __init__(self, runtime):
        self.runtime = runtime
        self.socket = os.path.join(runtime, "native")
        self.server = None

    def env(self):
        return dict(os.environ, PULSE_RUNTIME_PATH=self.runtime, HOME=self.runtime,
                    PULSE_SERVER="unix:" + self.socket, PULSE_COOKIE=os.path.join(self.runtime, "cookie"))

    def start(self):
        if os.path.exists(self.socket):
            os.unlink(self.socket)  # left behind by the server that was killed
        self.server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--use-pid-file=no", "-L", "module-null-sink sink_name=game",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}"],
            env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(self.socket) or self.server.poll() is not None, timeout=10,
                   what="PulseAudio to start")
        if self.server.poll() is not None:
            raise AssertionError("PulseAudio did not start")

    def kill(self):
        self.server.send_signal(signal.SIGKILL)
        self.server.wait(timeout=10)

    def game_env(self):
        env = {key: value for key, value in self.env().items() if key.startswith("PULSE_") or key == "HOME"}
        env["SDL_AUDIODRIVER"] = "pulseaudio"
        return env

    def streams(self):
        """The number of streams that play into the server."""
        listed = subprocess.run(["pactl", "list", "short", "sink-inputs"], env=self.env(),
                                capture_output=True, text=True)
        return len(listed.stdout.splitlines()) if listed.returncode == 0 else 0

    def record(self, path):
        """parec on the sink's monitor, writing raw samples to path."""
        with open(path, "wb") as out:
            return subprocess.Popen(["parec", "-d", "game.monitor", "--format=s16le", "--rate=44100",
                                     "--channels=2"], env=self.env(), stdout=out, stderr=subprocess.DEVNULL)


def loud_seconds(path):
    """Seconds recorded, how many of them hold sound above AUDIBLE, and the
    loudest sample."""
    with open(path, "rb") as file:
        data = file.read()
    samples = array.array("h")
    samples.frombytes(data[:len(data) // 4 * 4])
    frames_per_second = BYTES_PER_SECOND // 2
    peaks = [max(map(abs, samples[start:start + frames_per_second]))
             for start in range(0, len(samples), frames_per_second)]
    return len(data) / BYTES_PER_SECOND, sum(1 for peak in peaks if peak > AUDIBLE), max(peaks, default=0)


@unittest.skipUnless(shutil.which("pulseaudio") and shutil.which("parec"), "needs pulseaudio and parec")
class SoundServer(unittest.TestCase):
    def test_the_server_dies_during_a_game_and_the_next_tune_sounds_when_it_is_back(self):
        with tempfile.TemporaryDirectory() as work:
            pulse = PulseServer(os.path.join(work, "pulse"))
            os.mkdir(pulse.runtime, 0o700)
            pulse.start()
            try:
                session = Session(GAME, extra_env=pulse.game_env())
                with session:
                    game = session.start_game(cwd=work)
                    window = session.find_window()
                    wid = str(window.id)
                    wait_until(lambda: session.pixel(window, 20, 600) == BLUE, what="the title screen")

                    # The game music plays into the server.
                    before = os.path.join(work, "before.raw")
                    recorder = pulse.record(before)
                    session.xdotool("key", "--window", wid, "space")
                    wait_until(lambda: pulse.streams() > 0, timeout=10, what="the game music's stream")
                    wait_until(lambda: loud_seconds(before)[1] >= 2, timeout=10, what="the game music to sound")
                    recorder.terminate()
                    recorder.wait()
                    print("    before the loss: %.1f s recorded, %d s of it with sound, peak %d" % loud_seconds(before))

                    # The server dies mid-game: the game says so once and plays on,
                    # its launcher still following the pointer.
                    pulse.kill()
                    readable, _, _ = select.select([game.stderr], [], [], 10)
                    self.assertTrue(readable, "the game said nothing of the lost server")
                    self.assertEqual(game.stderr.readline(), LOST_LINE)
                    session.xdotool("mousemove", "--window", wid, "100", "600")
                    wait_until(lambda: session.pixel(window, 80, 612) == FACE, what="the launcher to follow")

                    # With the server back, the game ends and its losing tune is heard.
                    pulse.start()
                    after = os.path.join(work, "after.raw")
                    recorder = pulse.record(after)
                    wait_until(lambda: os.path.getsize(after) > 0, timeout=10, what="parec to record")
                    session.fire_until_the_game_ends(window)
                    wait_until(lambda: loud_seconds(after)[1] >= 3, timeout=15, what="the losing tune to sound")
                    recorder.terminate()
                    recorder.wait()
                    print("    server back: %.1f s recorded, %d s of it with sound, peak %d" % loud_seconds(after))

                    session.ask_to_close(window)
                    code, stderr = session.wait_for_exit()
                    self.assertEqual(code, 0, stderr)
                    self.assertNotIn("pyonk:", stderr, "more was said after the line of the lost server")
            finally:
                if pulse.server.poll() is None:
                    pulse.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
