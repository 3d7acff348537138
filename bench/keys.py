#!/usr/bin/env python3
"""What a key costs in the terminal, against a plain curses program toggling the same two screens,
and how long the first picture takes in a terminal that never answers a query.

Keys: `dwellkit X` and bench/plain_toggle (the main menu and the quit question drawn once into two
curses windows) each run in an 80x25 pseudo-terminal and are sent q and n in turn, KEYS keys a run,
each once the screen of the one before has arrived (no byte for SETTLE_S). CPU per key is the
scheduler's count of time on a CPU (/proc/PID/schedstat) over those keys; bytes per key what the
terminal received; key to screen the time from the key to its screen's last byte. Runs alternate,
ROUNDS each; the medians are printed with their ratios.

First picture: the program runs with TERM=xterm-256color outside tmux and screen in a terminal
that never answers, goes D C C C C to the electrical mini-menu, waits 200 ms there as a person
would, and V is timed to the first braille cell of the picture; the same with --graphics=symbols,
which asks the terminal nothing.

With --before DIR (a run directory of the program built before a change) the same figures are
measured for it in the same alternation and printed beside.

Exits 1 when a ratio is over its target: CPU and bytes per key 1.5, first picture 2.

usage: bench/keys.py [BUILD_DIR] [--before RUN_DIR]   (default: build)
"""
import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time

ROUNDS = 5
KEYS = 200
SETTLE_S = 0.004
CPU_TARGET = 1.5
BYTES_TARGET = 1.5
PICTURE_TARGET = 2.0
FIRST_SCREEN = b"ENTER LETTER OF PROGRAM DESIRED"
MINI_MENU = b"(V)"
# U+2800 to U+28FF in UTF-8: E2 A0..A3 xx.
BRAILLE_LEADS = (b"\xe2\xa0", b"\xe2\xa1", b"\xe2\xa2", b"\xe2\xa3")


class Pty:
    def __init__(self, argv, directory):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.environ["TERM"] = "xterm-256color"
            for name in ("NO_COLOR", "TMUX", "STY"):
                os.environ.pop(name, None)
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            try:
                os.chdir(directory)
                os.execv(argv[0], argv)
            finally:
                os._exit(127)

    def read_until(self, wanted, limit_s=20):
        seen = b""
        deadline = time.monotonic() + limit_s
        while wanted not in seen:
            if time.monotonic() > deadline:
                raise SystemExit(f"never saw {wanted!r}; last bytes {seen[-200:]!r}")
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if ready:
                seen += os.read(self.fd, 65536)
        return seen

    def settle(self, quiet_s=SETTLE_S, limit_s=5, expect_bytes=True):
        """Reads until no byte came for quiet_s (after at least one when expect_bytes); returns the
        bytes and the time of the last one."""
        seen = b""
        last = None
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], quiet_s if seen or not expect_bytes else 1)
            if not ready:
                if seen or not expect_bytes:
                    break
                continue
            seen += os.read(self.fd, 65536)
            last = time.monotonic()
        return seen, last

    def cpu_s(self):
        with open(f"/proc/{self.pid}/schedstat") as schedstat:
            return int(schedstat.read().split()[0]) / 1e9

    def end(self, keys):
        try:
            os.write(self.fd, keys)
            time.sleep(0.05)
        except OSError:
            pass
        try:
            os.kill(self.pid, 9)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def key_costs(argv, directory):
    """CPU, bytes and key-to-screen time per key over KEYS keys q, n, q, n ..."""
    term = Pty(argv, directory)
    term.read_until(FIRST_SCREEN)
    term.settle(0.05, expect_bytes=False)
    total_bytes = 0
    delays = []
    cpu_before = term.cpu_s()
    for index in range(KEYS):
        sent = time.monotonic()
        os.write(term.fd, b"qn"[index % 2:index % 2 + 1])
        seen, last = term.settle()
        total_bytes += len(seen)
        delays.append(last - sent)
    cpu = (term.cpu_s() - cpu_before) / KEYS
    term.end(b"qy" if index % 2 else b"y")
    return cpu, total_bytes / KEYS, statistics.median(delays)


def first_picture(argv, directory):
    """Seconds from V at the electrical mini-menu to the first braille cell."""
    term = Pty(argv, directory)
    term.read_until(FIRST_SCREEN)
    term.settle(0.05, expect_bytes=False)
    for key in b"DCCC":
        os.write(term.fd, bytes([key]))
        term.settle(0.02)
    os.write(term.fd, b"C")
    term.read_until(MINI_MENU)
    term.settle(0.02, expect_bytes=False)
    time.sleep(0.2)
    sent = time.monotonic()
    os.write(term.fd, b"V")
    seen = b""
    deadline = sent + 10
    while not any(lead in seen for lead in BRAILLE_LEADS):
        if time.monotonic() > deadline:
            raise SystemExit(f"{argv}: no braille after V; last bytes {seen[-200:]!r}")
        ready, _, _ = select.select([term.fd], [], [], 0.1)
        if ready:
            seen += os.read(term.fd, 65536)
    picture_s = time.monotonic() - sent
    term.end(b"\x1b")
    return picture_s


def main():
    arguments = sys.argv[1:]
    before = None
    if "--before" in arguments:
        at = arguments.index("--before")
        before = arguments[at + 1]
        del arguments[at:at + 2]
    build = arguments[0] if arguments else "build"
    run_dir = os.path.abspath(os.path.join(build, "run"))
    programs = {"dwellkit": run_dir}
    if before:
        programs["before"] = os.path.abspath(before)
    plain = [os.path.abspath(os.path.join(build, "bench", "plain_toggle"))]
    keys = {name: [] for name in [*programs, "plain"]}
    pictures = {f"{name} {kind}": [] for name in programs for kind in ("auto", "symbols")}
    for _ in range(ROUNDS):
        for name, directory in programs.items():
            keys[name].append(key_costs([os.path.join(directory, "dwellkit"), "X"], directory))
        keys["plain"].append(key_costs(plain, run_dir))
        for name, directory in programs.items():
            program = os.path.join(directory, "dwellkit")
            pictures[f"{name} auto"].append(first_picture([program, "X"], directory))
            pictures[f"{name} symbols"].append(
                first_picture([program, "--graphics=symbols", "X"], directory))

    def median(name, figure):
        return statistics.median(run[figure] for run in keys[name])

    print(f"a key (q, n in turn) in an 80x25 pty, median of {ROUNDS} runs of {KEYS} keys:")
    for name in keys:
        print(f"  {name:9s} CPU {median(name, 0) * 1e6:7.1f} us   {median(name, 1):7.0f} bytes"
              f"   key to screen {median(name, 2) * 1000:6.2f} ms")
    within = True
    for name in programs:
        cpu_ratio = median(name, 0) / median("plain", 0)
        bytes_ratio = median(name, 1) / median("plain", 1)
        print(f"  {name:9s} against plain: CPU {cpu_ratio:5.2f} (target <= {CPU_TARGET})"
              f"   bytes {bytes_ratio:5.2f} (target <= {BYTES_TARGET})")
        if name == "dwellkit":
            within = within and cpu_ratio <= CPU_TARGET and bytes_ratio <= BYTES_TARGET
    print(f"V to the first picture cell, 200 ms after the mini-menu appeared, in a pty that never"
          f" answers, median of {ROUNDS}:")
    for name in programs:
        auto = statistics.median(pictures[f"{name} auto"])
        symbols = statistics.median(pictures[f"{name} symbols"])
        ratio = auto / symbols
        print(f"  {name:9s} auto {auto * 1000:7.2f} ms   --graphics=symbols {symbols * 1000:7.2f} ms"
              f"   ratio {ratio:5.2f} (target <= {PICTURE_TARGET})")
        if name == "dwellkit":
            within = within and ratio <= PICTURE_TARGET
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
