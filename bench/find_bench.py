#!/usr/bin/env python3
"""CPU of `dwellkit --find` against `grep -ri` over a text dump of every guide, side by side.

The dump holds what the guides show (every place named, then its lines), as the index build
writes it. Each query runs as `dwellkit --find WORDS` and as `grep -ri -e WORD ...` over the dump,
in alternation, RUNS pairs; CPU is user + system time of the child from wait4 (posix_spawn:
nothing runs in the child before exec). Prints the medians and their ratio per query, how much of
--find's CPU is the program's start and how much the search module's loading and the index's
opening (a word no guide has), and the index's size against the text's; then the growth with the guides' text: the index and the dump
made 2, 4 and 8 times as long (each place repeated) by the index build, run the same way.
The index opens only what a query needs, so its CPU may not grow at all: that counts as linear.
Exits 1 when the median ratio over all queries is over 1.5, when the index is more than twice
the text, or when --find's CPU grows faster than the text does: its extra CPU per added copy
from 1 to 8 copies more than 1.5 times that from 1 to 4 (growth not linear: a cost in the square
of the text would give 1.8 times), or when its CPU grows faster than a word typed is long, the same
way, over one word of 1,000, 10,000 and 100,000 letters.

usage: bench/find_bench.py [BUILD_DIR]   (default: build)
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

RUNS = 41
RATIO_TARGET = 1.5
SIZE_TARGET = 2.0
QUERIES = [
    "breaker keeps tripping",
    "no heat",
    "toilet keeps running",
    "furnase not working",
    "washing machine wont drain",
    "roof leaking",
]
INDEX = "guides.xapian"
# The text of the places the index keeps none of, which the index build writes beside it.
PLACES = "guides.places"
SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VOCABULARY = os.path.join(SOURCE, "src", "search", "householder_words.txt")
DICTIONARIES = ["/usr/share/dict/american-english", "/usr/share/dict/british-english"]


def cpu_of(argv):
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        pid = os.posix_spawn(argv[0], argv, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1),
                                           (os.POSIX_SPAWN_DUP2, devnull, 2)])
    finally:
        os.close(devnull)
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_utime + usage.ru_stime


def measure(dwellkit, grep, dump, query):
    words = query.split()
    grep_argv = [grep, "-ri"] + [arg for word in words for arg in ("-e", word)] + [dump]
    find_argv = [dwellkit, "--find"] + words
    find_cpu, grep_cpu = [], []
    for _ in range(RUNS):
        find_cpu.append(cpu_of(find_argv))
        grep_cpu.append(cpu_of(grep_argv))
    return statistics.median(find_cpu), statistics.median(grep_cpu)


def program_copy(build, copies, scratch):
    """A program directory with dwellkit, its search module and an index of the guides `copies`
    times as long with its places' text, and the guides' text beside it, all written by the
    index build."""
    run_dir = os.path.join(build, "run")
    directory = os.path.join(scratch, f"x{copies}")
    os.makedirs(directory)
    for name in ("dwellkit", "dwellkit-find.so"):
        shutil.copy2(os.path.join(run_dir, name), directory)
    dump = os.path.join(directory, "guides.txt")
    index = os.path.join(directory, INDEX)
    # The index build reads the pictures and the driver file in the program directory.
    subprocess.run([os.path.abspath(os.path.join(build, "tools", "make_find_index")),
                    f"--copies={copies}", f"--text={dump}", index, VOCABULARY] + DICTIONARIES,
                   cwd=run_dir, check=True)
    # A build from before the places' text was written beside the index has none.
    places = os.path.join(directory, PLACES)
    places_size = os.path.getsize(places) if os.path.exists(places) else 0
    return (os.path.join(directory, "dwellkit"), dump, os.path.getsize(dump),
            os.path.getsize(index), places_size)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    grep = shutil.which("grep")
    with tempfile.TemporaryDirectory() as scratch:
        dwellkit, dump, size, index_size, places_size = program_copy(build, 1, scratch)
        program = dwellkit
        print(f"guides' text: {size} bytes; index: {index_size} bytes "
              f"({index_size / size:.1f} times the text, target {SIZE_TARGET}); {RUNS} runs each")
        print(f"places' text beside the index ({PLACES}): {places_size} bytes "
              f"({places_size / size:.1f} times the text; with the index "
              f"{(index_size + places_size) / size:.1f} times)")
        small = index_size <= SIZE_TARGET * size
        print(f"{'query':32} {'--find ms':>10} {'grep ms':>10} {'ratio':>7}")
        ratios = []
        for query in QUERIES:
            find_cpu, grep_cpu = measure(dwellkit, grep, dump, query)
            ratios.append(find_cpu / grep_cpu)
            print(f"{query:32} {find_cpu * 1000:10.2f} {grep_cpu * 1000:10.2f} "
                  f"{find_cpu / grep_cpu:7.2f}")
        ratio = statistics.median(ratios)
        print(f"median ratio: {ratio:.2f} (target {RATIO_TARGET})")
        # Where --find's CPU goes: starting the program at all, then loading the search module
        # (Xapian and the C++ library it needs), opening the index and reading a word it lacks.
        start = statistics.median(cpu_of([dwellkit, "--help"]) for _ in range(RUNS))
        opened = statistics.median(cpu_of([dwellkit, "--find", "zzzq"]) for _ in range(RUNS))
        print(f"of which: the program's start {start * 1000:.2f} ms, the search module loaded and "
              f"the index opened {(opened - start) * 1000:.2f} ms more")
        # The floor Xapian sets: a program that only loads it (bench/find/load_xapian.cpp).
        floor_program = os.path.join(build, "bench", "load_xapian")
        if os.access(floor_program, os.X_OK):
            pairs = [(cpu_of([floor_program]), cpu_of([grep, "-ri", "-e", "zzzq", dump]))
                     for _ in range(RUNS)]
            floor = statistics.median(loaded for loaded, _ in pairs)
            grep_floor = statistics.median(grepped for _, grepped in pairs)
            print(f"a program that only loads the shared Xapian library: {floor * 1000:.2f} ms, "
                  f"{floor / grep_floor:.2f} times grep -ri over the text")

        print("\ngrowth with the guides' text (query: breaker keeps tripping)")
        print(f"{'copies':>6} {'text bytes':>11} {'index bytes':>12} {'--find ms':>10} {'grep ms':>10}")
        growth = {}
        for copies in (1, 2, 4, 8):
            dwellkit, dump, size, index_size, _ = program_copy(build, copies,
                                                               os.path.join(scratch, "g"))
            find_cpu, grep_cpu = measure(dwellkit, grep, dump, "breaker keeps tripping")
            growth[copies] = find_cpu
            print(f"{copies:6} {size:11} {index_size:12} {find_cpu * 1000:10.2f} "
                  f"{grep_cpu * 1000:10.2f}")
        per_copy_first = (growth[4] - growth[1]) / 3
        per_copy_all = (growth[8] - growth[1]) / 7
        print(f"--find CPU per added copy of the text: 1->4 {per_copy_first * 1000:.2f} ms, "
              f"1->8 {per_copy_all * 1000:.2f} ms a copy")
        # A cost that does not grow at all is as good as linear: the run-to-run noise of the
        # one-copy figure (2 %) stands for a first step that measured nothing.
        linear = per_copy_all <= 1.5 * max(per_copy_first, 0.02 * growth[1])
        print("growth linear in the text" if linear else "growth NOT linear in the text")

        # A pasted line is one long word: all vowels, the most corrections a misspelling has.
        # The longest the kernel passes as one argument is 128 KiB.
        print("\ngrowth with the length of one word typed")
        word_cpu = {}
        for letters in (1_000, 10_000, 100_000):
            word_cpu[letters] = statistics.median(
                cpu_of([program, "--find", "aeiou" * (letters // 5)]) for _ in range(5))
            print(f"{letters:7} letters: {word_cpu[letters] * 1000:8.2f} ms")
        per_letter_first = (word_cpu[10_000] - word_cpu[1_000]) / 9_000
        per_letter_all = (word_cpu[100_000] - word_cpu[1_000]) / 99_000
        word_linear = per_letter_all <= 1.5 * max(per_letter_first, 0.02 * word_cpu[1_000] / 9_000)
        print("growth linear in the word" if word_linear else "growth NOT linear in the word")
    return 0 if ratio <= RATIO_TARGET and linear and word_linear and small else 1


if __name__ == "__main__":
    sys.exit(main())
