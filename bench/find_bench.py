#!/usr/bin/env python3
"""CPU of `dwellkit --find` against `grep -ri` over a text dump of every guide, side by side.

The dump holds what the guides show (every place's lines, as the index has them). Each query runs
as `dwellkit --find WORDS` and as `grep -ri -e WORD ...` over the dump, in alternation, RUNS pairs;
CPU is user + system time of the child from wait4 (posix_spawn: nothing runs in the child before
exec). Prints the medians and their ratio per query; then the growth with the guides' text: the
index and the dump made 2, 4 and 8 times as long (each place repeated), run the same way.
Exits 1 when the median ratio over all queries is over 1.5, or when --find's CPU grows faster
than the text does: its extra CPU per added copy from 1 to 8 copies more than 1.5 times that from
1 to 4 (growth not linear: a cost in the square of the text would give 1.8 times).

usage: bench/find_bench.py [BUILD_DIR]   (default: build)
"""
import os
import shutil
import statistics
import sys
import tempfile

RUNS = 41
RATIO_TARGET = 1.5
QUERIES = [
    "breaker keeps tripping",
    "no heat",
    "toilet keeps running",
    "furnase not working",
    "washing machine wont drain",
    "roof leaking",
]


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


def dump_of(index_text):
    """The guides' text as a person reads it: each place named, then its lines."""
    out = []
    for line in index_text.splitlines()[2:]:
        tag, _, rest = line.partition("\t")
        if tag == "place":
            letter, page, keys, place, guide, _ = rest.split("\t")
            out.append(f"{letter} {guide}, {place}")
        elif tag not in ("word", "meaning"):
            out.append(rest)
    return "\n".join(out) + "\n"


def scaled_index(index_text, copies):
    """The index of guides `copies` times as long: every place repeated, and every word standing
    in each copy of its places."""
    lines = index_text.splitlines()
    first_place = next(at for at, line in enumerate(lines) if line.startswith("place\t"))
    head = lines[:first_place]  # the format, the real words and the meanings
    places = [line for line in lines[len(head):] if not line.startswith("word\t")]
    words = [line for line in lines[len(head):] if line.startswith("word\t")]
    record_count = sum(1 for line in places if line.startswith("place\t"))
    scaled_words = []
    for line in words:
        tag, stem, meaning, function, count, occurrences = line.split("\t")
        entries = occurrences.split(";")
        copied = []
        for copy in range(copies):
            for entry in entries:
                record, rest = entry.split(",", 1)
                copied.append(f"{int(record) + copy * record_count},{rest}")
        scaled_words.append("\t".join([tag, stem, meaning, function,
                                       str(int(count) * copies), ";".join(copied)]))
    return "\n".join(head + places * copies + scaled_words) + "\n"


def measure(dwellkit, grep, dump, query):
    words = query.split()
    grep_argv = [grep, "-ri"] + [arg for word in words for arg in ("-e", word)] + [dump]
    find_argv = [dwellkit, "--find"] + words
    find_cpu, grep_cpu = [], []
    for _ in range(RUNS):
        find_cpu.append(cpu_of(find_argv))
        grep_cpu.append(cpu_of(grep_argv))
    return statistics.median(find_cpu), statistics.median(grep_cpu)


def program_copy(run_dir, index_text, copies, scratch):
    """A program directory with only dwellkit and an index `copies` times as long."""
    directory = os.path.join(scratch, f"x{copies}")
    os.makedirs(directory)
    shutil.copy2(os.path.join(run_dir, "dwellkit"), directory)
    text = scaled_index(index_text, copies)
    with open(os.path.join(directory, "guides.idx"), "w") as out:
        out.write(text)
    dump = os.path.join(directory, "guides.txt")
    with open(dump, "w") as out:
        out.write(dump_of(text))
    return os.path.join(directory, "dwellkit"), dump, len(dump_of(text))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    run_dir = os.path.join(build, "run")
    grep = shutil.which("grep")
    with open(os.path.join(run_dir, "guides.idx")) as index_file:
        index_text = index_file.read()
    with tempfile.TemporaryDirectory() as scratch:
        dwellkit, dump, size = program_copy(run_dir, index_text, 1, scratch)
        print(f"guides' text: {size} bytes; index: {len(index_text)} bytes; {RUNS} runs each")
        print(f"{'query':32} {'--find ms':>10} {'grep ms':>10} {'ratio':>7}")
        ratios = []
        for query in QUERIES:
            find_cpu, grep_cpu = measure(dwellkit, grep, dump, query)
            ratios.append(find_cpu / grep_cpu)
            print(f"{query:32} {find_cpu * 1000:10.2f} {grep_cpu * 1000:10.2f} "
                  f"{find_cpu / grep_cpu:7.2f}")
        ratio = statistics.median(ratios)
        print(f"median ratio: {ratio:.2f} (target {RATIO_TARGET})")

        print("\ngrowth with the guides' text (query: breaker keeps tripping)")
        print(f"{'copies':>6} {'text bytes':>11} {'--find ms':>10} {'grep ms':>10}")
        growth = {}
        for copies in (1, 2, 4, 8):
            dwellkit, dump, size = program_copy(run_dir, index_text, copies,
                                                os.path.join(scratch, "g"))
            find_cpu, grep_cpu = measure(dwellkit, grep, dump, "breaker keeps tripping")
            growth[copies] = find_cpu
            print(f"{copies:6} {size:11} {find_cpu * 1000:10.2f} {grep_cpu * 1000:10.2f}")
        per_copy_first = (growth[4] - growth[1]) / 3
        per_copy_all = (growth[8] - growth[1]) / 7
        print(f"--find CPU per added copy of the text: 1->4 {per_copy_first * 1000:.2f} ms, "
              f"1->8 {per_copy_all * 1000:.2f} ms a copy")
        linear = per_copy_all <= 1.5 * max(per_copy_first, 1e-5)
        print("growth linear in the text" if linear else "growth NOT linear in the text")
    return 0 if ratio <= RATIO_TARGET and linear else 1


if __name__ == "__main__":
    sys.exit(main())
