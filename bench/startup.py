#!/usr/bin/env python3
"""Start-up cost of `dwellkit X` against a minimal ncurses program showing a similar menu, and of
the hand-over to the companion against that program replacing itself with a fresh copy.

Every program runs in an 80x25 pseudo-terminal that never answers a query, in alternation, PAIRS
rounds. First screen: each run ends with a key once its first screen is complete, and is measured
at that moment: CPU time is the scheduler's count of time on a CPU (/proc/PID/schedstat), resident
memory the peak VmHWM of the process after exec (wait4's figures would include the forked Python
before exec and the way out), wall time from the fork to the first screen. Hand-over: `dwellkit T`
waits at the companion's insert-disk prompt; from the key typed there to the companion's first
page is one image's start (the old one leaving curses, exec, the new one's loader, curses and
first page), CPU and wall, against bench/plain_menu --exec-again, whose key leaves curses and
execs a fresh copy that draws its menu again (the exec floor).

With --before DIR (a run directory of the program built before a change; repeat --also NAME=DIR
for more) the same figures are measured for it in the same alternation and printed beside.

Prints the medians and each ratio beside its target; exits 1 when a ratio of this build's program
is over its target (first-screen CPU 1.2, RSS 1.5, wall 1.5; hand-over CPU and wall 1.5).

usage: bench/startup.py [BUILD_DIR] [--before RUN_DIR] [--also NAME=RUN_DIR]...   (default: build)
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

PAIRS = 15
CPU_TARGET = 1.2
RSS_TARGET = 1.5
WALL_TARGET = 1.5
HANDOVER_TARGET = 1.5
FIRST_SCREEN = b"ENTER LETTER OF PROGRAM DESIRED"
DISK_PROMPT = b"HIT ANY KEY"
COMPANION_SCREEN = b"(C)ontinue"


def run_once(argv, quit_keys, first_screen=FIRST_SCREEN, prompt=None):
    """Runs argv to its first screen; with prompt, that screen comes after a key typed at the
    prompt, and wall and CPU time are counted from that key. Returns CPU seconds, peak resident
    KiB, shared libraries mapped and wall seconds."""
    started = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        for name in ("NO_COLOR", "TMUX", "STY"):
            os.environ.pop(name, None)
        try:
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = b""
    deadline = time.monotonic() + 20
    sent = False
    wall_s = None
    cpu_at_key = 0.0
    while True:
        ready, _, _ = select.select([fd], [], [], 0.1)
        if ready:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            seen += chunk
            # Terminal queries (cursor position, device attributes) get no answer: both programs
            # must cope with a terminal that stays silent.
        if prompt is not None and prompt in seen:
            # Let the prompt's last bytes arrive and the program settle into its wait.
            time.sleep(0.05)
            while select.select([fd], [], [], 0)[0]:
                os.read(fd, 65536)
            seen = b""
            prompt = None
            cpu_at_key = cpu_seconds(pid)
            started = time.monotonic()
            os.write(fd, b"x")
        if prompt is None and not sent and first_screen in seen:
            wall_s = time.monotonic() - started
            # Let the last bytes of the screen arrive, then leave.
            time.sleep(0.05)
            cpu_s = cpu_seconds(pid) - cpu_at_key
            rss_kib = peak_rss_kib(pid)
            libraries = shared_libraries(pid)
            if quit_keys is None:
                os.kill(pid, 9)
            else:
                os.write(fd, quit_keys)
            sent = True
        if time.monotonic() > deadline:
            os.kill(pid, 9)
            break
    _, status, _ = os.wait4(pid, 0)
    os.close(fd)
    if not sent:
        raise SystemExit(f"{argv[0]}: the first screen never appeared (status {status})")
    return cpu_s, rss_kib, libraries, wall_s


def shared_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return len({line.split()[-1] for line in maps if ".so" in line.split()[-1]})


def cpu_seconds(pid):
    with open(f"/proc/{pid}/schedstat") as schedstat:
        return int(schedstat.read().split()[0]) / 1e9


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise SystemExit(f"no VmHWM for process {pid}")


def parse_arguments(arguments):
    build = "build"
    programs = {}
    others = []
    at = 0
    while at < len(arguments):
        argument = arguments[at]
        if argument in ("--before", "--also"):
            if at + 1 >= len(arguments):
                raise SystemExit(__doc__)
            value = arguments[at + 1]
            name, _, directory = value.rpartition("=") if argument == "--also" else ("before", "", value)
            if not name or not directory:
                raise SystemExit(__doc__)
            others.append((name, os.path.abspath(directory)))
            at += 2
        else:
            build = argument
            at += 1
    programs["dwellkit"] = os.path.join(build, "run")
    programs.update(others)
    return build, programs


def main():
    build, programs = parse_arguments(sys.argv[1:])
    plain = os.path.join(build, "bench", "plain_menu")
    figures = {name: {"cpu": [], "rss": [], "wall": [], "hand-over cpu": [], "hand-over wall": []}
               for name in list(programs) + ["plain"]}
    libraries = {}
    for _ in range(PAIRS):
        for name, directory in programs.items():
            dwellkit = os.path.join(directory, "dwellkit")
            cpu_s, rss_kib, libraries[name], wall_s = run_once([dwellkit, "X"], b"qy")
            hand_cpu_s, _, _, hand_wall_s = run_once([dwellkit, "T"], None, COMPANION_SCREEN,
                                                     prompt=DISK_PROMPT)
            for key, value in (("cpu", cpu_s), ("rss", rss_kib), ("wall", wall_s),
                               ("hand-over cpu", hand_cpu_s), ("hand-over wall", hand_wall_s)):
                figures[name][key].append(value)
        cpu_s, rss_kib, libraries["plain"], wall_s = run_once([plain], b"q")
        hand_cpu_s, _, _, hand_wall_s = run_once([plain, "--exec-again"], None, FIRST_SCREEN,
                                                 prompt=FIRST_SCREEN)
        for key, value in (("cpu", cpu_s), ("rss", rss_kib), ("wall", wall_s),
                           ("hand-over cpu", hand_cpu_s), ("hand-over wall", hand_wall_s)):
            figures["plain"][key].append(value)
    med = {name: {key: statistics.median(values) for key, values in figure.items()}
           for name, figure in figures.items()}
    print(f"start-up, median of {PAIRS} rounds in an 80x25 pty that never answers a query:")
    for name in list(programs) + ["plain"]:
        m = med[name]
        print(f"  {name:9s} first screen CPU {m['cpu'] * 1000:6.2f} ms  RSS {m['rss']:6.0f} KiB"
              f"  wall {m['wall'] * 1000:6.2f} ms  {libraries[name]} shared libraries;"
              f"  hand-over CPU {m['hand-over cpu'] * 1000:6.2f} ms"
              f"  wall {m['hand-over wall'] * 1000:6.2f} ms")
    print("  (plain's hand-over is its exec floor: the key, endwin, exec of itself, its menu again)")
    base = med["plain"]
    within = True
    for name in programs:
        m = med[name]
        ratios = (("first-screen CPU", m["cpu"] / base["cpu"], CPU_TARGET),
                  ("RSS", m["rss"] / base["rss"], RSS_TARGET),
                  ("wall", m["wall"] / base["wall"], WALL_TARGET),
                  ("hand-over CPU", m["hand-over cpu"] / base["hand-over cpu"], HANDOVER_TARGET),
                  ("hand-over wall", m["hand-over wall"] / base["hand-over wall"],
                   HANDOVER_TARGET))
        print(f"  {name:9s} " + "   ".join(f"{label} {ratio:4.2f} (target <= {target})"
                                           for label, ratio, target in ratios))
        if name == "dwellkit":
            within = all(ratio <= target for _, ratio, target in ratios)
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
