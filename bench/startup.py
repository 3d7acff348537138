#!/usr/bin/env python3
"""Start-up cost of `dwellkit X` against a minimal ncurses program showing a similar menu.

Both run in an 80x25 pseudo-terminal, in alternation, 15 pairs. Each run ends with a key once its
first screen is complete, and both are measured at that moment: CPU time is the scheduler's
count of time on a CPU (/proc/PID/schedstat), resident memory the peak VmHWM of the process
after exec (wait4's figures would include the forked Python before exec and the way out).
Wall time runs from the fork to the first screen: the terminal never answers a query, so a program
that waits for one pays its whole time limit. The hand-over is timed from the key at the companion's
insert-disk prompt to the companion's first page, against the fork and exec of the plain program.
Prints the medians and their ratios; exits 1 when a ratio is over its target (CPU 1.5, RSS 2,
wall 1.5).

usage: bench/startup.py [BUILD_DIR]   (default: build)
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
CPU_TARGET = 1.5
RSS_TARGET = 2.0
WALL_TARGET = 1.5
FIRST_SCREEN = b"ENTER LETTER OF PROGRAM DESIRED"
DISK_PROMPT = b"HIT ANY KEY"
COMPANION_SCREEN = b"(C)ontinue"


def run_once(argv, quit_keys, first_screen=FIRST_SCREEN, prompt=None):
    """Runs argv to its first screen; with prompt, that screen comes after a key typed at the
    prompt, and the wall time is counted from that key."""
    started = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("NO_COLOR", None)
        try:
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = b""
    deadline = time.monotonic() + 20
    sent = False
    wall_s = None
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
            seen = b""
            prompt = None
            started = time.monotonic()
            os.write(fd, b"x")
        if prompt is None and not sent and first_screen in seen:
            wall_s = time.monotonic() - started
            # Let the last bytes of the screen arrive, then leave.
            time.sleep(0.05)
            cpu_s = cpu_seconds(pid)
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


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    dwellkit = [os.path.join(build, "run", "dwellkit"), "X"]
    plain = [os.path.join(build, "bench", "plain_menu")]
    companion = [os.path.join(build, "run", "dwellkit"), "T"]
    cpu = {"dwellkit": [], "plain": []}
    rss = {"dwellkit": [], "plain": []}
    wall = {"dwellkit": [], "plain": [], "hand-over": []}
    libraries = {}
    for _ in range(PAIRS):
        for name, argv, keys in (("dwellkit", dwellkit, b"qy"), ("plain", plain, b"q")):
            seconds, kilobytes, libraries[name], wall_s = run_once(argv, keys)
            cpu[name].append(seconds)
            rss[name].append(kilobytes)
            wall[name].append(wall_s)
        wall["hand-over"].append(
            run_once(companion, None, COMPANION_SCREEN, prompt=DISK_PROMPT)[3])
    med = {name: (statistics.median(cpu[name]), statistics.median(rss[name])) for name in cpu}
    med_wall = {name: statistics.median(times) for name, times in wall.items()}
    cpu_ratio = med["dwellkit"][0] / max(med["plain"][0], 1e-6)
    rss_ratio = med["dwellkit"][1] / med["plain"][1]
    wall_ratio = med_wall["dwellkit"] / med_wall["plain"]
    handover_ratio = med_wall["hand-over"] / med_wall["plain"]
    print(f"start-up, median of {PAIRS} pairs in an 80x25 pty that never answers a query:")
    for name in ("dwellkit", "plain"):
        print(f"  {name:9s} CPU {med[name][0] * 1000:7.2f} ms   RSS {med[name][1]:7d} KiB"
              f"   wall {med_wall[name] * 1000:7.2f} ms"
              f"   {libraries[name]} shared libraries mapped")
    print(f"  hand-over wall {med_wall['hand-over'] * 1000:7.2f} ms (key at the disk prompt to the"
          f" companion's first page)")
    print(f"  ratio     CPU {cpu_ratio:7.2f} (target <= {CPU_TARGET})"
          f"   RSS {rss_ratio:5.2f} (target <= {RSS_TARGET})"
          f"   wall {wall_ratio:5.2f} (target <= {WALL_TARGET})")
    print(f"  hand-over against an exec of the plain program: {handover_ratio:5.2f}"
          f" (target <= {WALL_TARGET})")
    within = (cpu_ratio <= CPU_TARGET and rss_ratio <= RSS_TARGET and wall_ratio <= WALL_TARGET
              and handover_ratio <= WALL_TARGET)
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
