#!/usr/bin/env python3
"""What the record's commands cost as a user runs them, against the sqlite3 shell running the
statement each command is built on, on the same record file.

A record of DAYS days, every task done on each, is made with the program itself in a scratch
XDG_STATE_HOME. Each command and its floor are then started in turn (posix_spawn, output to
/dev/null), ROUNDS pairs; a run's CPU time is the kernel's count for the whole process (wait4's
user plus system time, from exec to exit). The medians are printed with each ratio beside its
target, and the shared libraries each command maps.

  --due, --tasks   against  sqlite3 -readonly FILE 'SELECT task, max(day) FROM done GROUP BY task'
  --done TASK      against  sqlite3 FILE 'INSERT INTO done ... ON CONFLICT ...' (the program's own
                            statement, a new day each round for both)
  --calendar=FILE  against  the SELECT above

With --before DIR (a run directory of the program built before a change) its figures are measured
in the same alternation and printed beside.

Exits 1 when a ratio of this build's program is over its target: 1.3 for --due, --tasks and
--done, 2 for --calendar.

usage: bench/record_commands.py [BUILD_DIR] [--before RUN_DIR]   (default: build)
"""
import datetime
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROUNDS = 21
DAYS = 40
SQLITE3 = shutil.which("sqlite3") or "/usr/bin/sqlite3"
SELECT = "SELECT task, max(day) FROM done GROUP BY task"
INSERT = ("INSERT INTO done (task, day, note) VALUES ('{task}', '{day}', '') "
          "ON CONFLICT (task, day) DO UPDATE SET note = "
          "CASE WHEN note = '' THEN excluded.note ELSE note || '; ' || excluded.note END "
          "WHERE excluded.note <> '' AND "
          "instr('; ' || note || '; ', '; ' || excluded.note || '; ') = 0")


def cpu_of(argv, environment):
    """CPU seconds of one run of argv, and its exit status."""
    with open(os.devnull, "wb") as sink:
        pid = os.posix_spawn(argv[0], argv, environment,
                             file_actions=[(os.POSIX_SPAWN_DUP2, sink.fileno(), 1)])
        _, status, usage = os.wait4(pid, 0)
    return usage.ru_utime + usage.ru_stime, os.waitstatus_to_exitcode(status)


def libraries_of(argv, environment):
    """The shared libraries argv maps, from the loader's own account (LD_DEBUG=files)."""
    traced = dict(environment, LD_DEBUG="files")
    result = subprocess.run(argv, env=traced, capture_output=True, text=True, check=False)
    return len(set(re.findall(r"file=(\S+\.so[.\d]*) \[0\];  needed by", result.stderr)) |
               set(re.findall(r"file=(\S+\.so[.\d]*) \[0\];  dynamically loaded", result.stderr)))


def make_record(dwellkit, environment):
    listing = subprocess.run([dwellkit, "--tasks"], env=environment, capture_output=True,
                             text=True, check=True).stdout
    tasks = re.findall(r"^\s+([A-Z]\d+)\s", listing, flags=re.M)
    today = datetime.date.today()
    for back in range(1, DAYS + 1):
        day = today - datetime.timedelta(days=back * 7)
        subprocess.run([dwellkit, "--done", *tasks, f"--on={day}"], env=environment,
                       stdout=subprocess.DEVNULL, check=True)
    return tasks


def main():
    arguments = sys.argv[1:]
    before = None
    if "--before" in arguments:
        at = arguments.index("--before")
        before = os.path.abspath(arguments[at + 1])
        del arguments[at:at + 2]
    build = arguments[0] if arguments else "build"
    programs = {"dwellkit": os.path.abspath(os.path.join(build, "run", "dwellkit"))}
    if before:
        programs["before"] = os.path.join(before, "dwellkit")
    if not os.access(SQLITE3, os.X_OK):
        raise SystemExit("record_commands: no sqlite3 shell (on Debian: apt-get install sqlite3)")
    state = tempfile.mkdtemp(prefix="dwellkit-record-bench-")
    try:
        environment = dict(os.environ, XDG_STATE_HOME=state)
        make_record(programs["dwellkit"], environment)
        record = os.path.join(state, "dwellkit", "record.sqlite3")
        calendar = os.path.join(state, "house.ics")
        commands = {
            "--due": (["--due"], lambda day: [SQLITE3, "-readonly", record, SELECT], 1.3),
            "--tasks": (["--tasks"], lambda day: [SQLITE3, "-readonly", record, SELECT], 1.3),
            "--done": (None, lambda day: [SQLITE3, record, INSERT.format(task="E1", day=day)],
                       1.3),
            "--calendar": ([f"--calendar={calendar}"],
                           lambda day: [SQLITE3, "-readonly", record, SELECT], 2.0),
        }
        cpu = {(command, name): [] for command in commands for name in [*programs, "sqlite3"]}
        libraries = {}
        # Days before any of the record's, a new one for every run that writes.
        first_day = datetime.date.today() - datetime.timedelta(days=7 * DAYS + 1000)
        for round_number in range(ROUNDS):
            for command, (options, floor, _) in commands.items():
                for name, program in programs.items():
                    day = first_day - datetime.timedelta(days=round_number * 3 + len(name))
                    argv = [program, *(options or ["--done", "E1", f"--on={day}"])]
                    seconds, status = cpu_of(argv, environment)
                    if status != 0:
                        raise SystemExit(f"{' '.join(argv)} exited {status}")
                    cpu[(command, name)].append(seconds)
                    if round_number == 0:
                        libraries[(command, name)] = libraries_of(argv, environment)
                day = first_day - datetime.timedelta(days=round_number * 3 + 2)
                seconds, status = cpu_of(floor(day), environment)
                if status != 0:
                    raise SystemExit(f"sqlite3 exited {status} for {command}'s statement")
                cpu[(command, "sqlite3")].append(seconds)
    finally:
        shutil.rmtree(state, ignore_errors=True)
    print(f"the record's commands, median CPU of {ROUNDS} runs each, against the sqlite3 shell"
          f" running the same statement on the same record ({DAYS} days of every task):")
    within = True
    for command, (_, _, target) in commands.items():
        floor_s = statistics.median(cpu[(command, "sqlite3")])
        line = f"  {command:10s} sqlite3 {floor_s * 1000:6.2f} ms"
        for name in programs:
            median_s = statistics.median(cpu[(command, name)])
            ratio = median_s / floor_s
            line += (f"   {name} {median_s * 1000:6.2f} ms, {libraries[(command, name)]} libraries,"
                     f" ratio {ratio:4.2f}")
            if name == "dwellkit":
                within = within and ratio <= target
        print(f"{line}   (target <= {target})")
    return 0 if within else 1


if __name__ == "__main__":
    sys.exit(main())
