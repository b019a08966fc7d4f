# SPDX-License-Identifier: MIT
"""A whole game traced with strace: start, three missiles, the loss, "H P",
play again and quit. The game itself opens no file for writing, runs no
program but the document opener (the address as its one argument, no shell), and
opens no network socket. Skipped where strace is missing or tracing is not
permitted."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from x11_session import Session, wait_until

GAME = os.environ["PYONK_BINARY"]

# Records its arguments with shell builtins only, so that it runs nothing itself.
STUB_OPENER = """#!/bin/sh
printf '%s\\n' "$@" > '{record}'
"""

LINE = re.compile(r"^(\d+) +(\w+)\((.*)\) += (-?\d+|\?)")
WRITING = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC")
ALLOWED_WRITES = ("/dev/", "memfd:")

GREEN = (0, 255, 0)      # the start button's face


def tracing_problem():
    strace = shutil.which("strace")
    if not strace:
        return "strace is not installed"
    probe = subprocess.run([strace, "-o", "/dev/null", "true"], capture_output=True, text=True)
    if probe.returncode != 0:
        return "tracing is not permitted here: " + probe.stderr.strip()
    return None


def calls(log_path):
    with open(log_path) as log:
        for line in log:
            match = LINE.match(line)
            if match:
                pid, name, arguments, result = match.groups()
                yield int(pid), name, arguments, result


class Security(unittest.TestCase):
    def test_a_whole_game_writes_nothing_and_runs_only_the_opener(self):
        problem = tracing_problem()
        if problem:
            self.skipTest(problem)
        with tempfile.TemporaryDirectory() as stubs:
            opener = os.path.join(stubs, "xdg-open")
            with open(opener, "w") as stub:
                stub.write(STUB_OPENER.format(record=os.path.join(stubs, "opened")))
            os.chmod(opener, 0o755)
            log = os.path.join(stubs, "strace.log")
            env = {"PATH": stubs + os.pathsep + os.environ["PATH"], "SDL_AUDIODRIVER": "dummy",
                   # LeakSanitizer cannot work under a tracer; the other tests look for leaks.
                   "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"}

            with Session(GAME, env) as session:
                trace = [shutil.which("strace"), "-f", "-qq", "-s", "4096", "-o", log,
                         "-e", "trace=open,openat,creat,execve,socket,connect"]
                session.start_game(cwd=stubs, under=trace)
                window = session.find_window()
                wid = str(window.id)
                key = lambda name: session.xdotool("key", "--window", wid, name)
                session.play_to_a_loss(window)
                session.xdotool("mousemove", "--window", wid, "671", "20", "click", "1")  # H P
                wait_until(lambda: os.path.exists(os.path.join(stubs, "opened")), what="the opener")
                session.xdotool("mousemove", "--window", wid, "671", "52", "click", "1")  # play again
                wait_until(lambda: session.pixel(window, 329, 238) == GREEN, what="the title screen")
                key("Tab")
                key("space")  # quit
                code, stderr = session.wait_for_exit(timeout=10)
            self.assertEqual(code, 0, stderr)

            with open(os.path.join(stubs, "opened")) as opened:
                arguments = opened.read().splitlines()
            self.assertEqual(len(arguments), 1)
            self.assertTrue(arguments[0].startswith("file:///"), arguments)

            traced = list(calls(log))
            game_pid = traced[0][0]
            children = {pid for pid, name, _, _ in traced if name == "execve" and pid != game_pid}
            self.assertTrue(children, "the opener ran")
            for pid, name, arguments, result in traced:
                if pid in children:
                    if name == "execve":
                        self.assertRegex(arguments, r'^"[^"]*/xdg-open", \["xdg-open", "file:///[^"]*"\]')
                    continue
                with self.subTest(call=f"{name}({arguments[:120]})"):
                    if name == "execve":
                        self.assertIn(GAME, arguments, "the game runs no other program")
                    if name in ("open", "openat", "creat") and not result.startswith("-"):
                        if name == "creat" or WRITING.search(arguments):
                            path = re.search(r'"([^"]*)"', arguments).group(1)
                            self.assertTrue(path.startswith(ALLOWED_WRITES), "opened for writing: " + path)
                    if name == "socket":
                        self.assertNotRegex(arguments, r"AF_INET6?\b", "no network socket")


if __name__ == "__main__":
    unittest.main(verbosity=2)
