#!/usr/bin/env python3
"""Searches the numeric weights at the top of --find's ranking for better values, one constant at a
time, over query tables (tests/find/queries/*.tsv).

Each candidate is written into src/search/ranking.cpp, the search module rebuilt, and every query
of the training and validation tables run through `dwellkit --find`. A table's worth is the right
page first + half the top-three count - 3 for each query no guide covers that is answered - 1 for
each covered query answered with nothing. A change is kept only when it raises the training worth
and leaves the validation worth no lower (and, with --check-tests, the find tests still pass).

Every evaluation is appended to the log as a line of JSON, which a later run reads back instead of
evaluating the same source again. The file's own values are put back when the run ends, however it
ends, unless --keep asks for the best values found to stay.

Usage: tune_find_weights.py [--only kA,kB] [--skip kC] [--rounds N] [--until HH:MM] --log FILE
"""
import argparse
import concurrent.futures
import datetime
import hashlib
import json
import os
import re
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import score_find_queries  # noqa: E402  (the tables' parsing and one query's places)

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RANKING = os.path.join(SOURCE_DIR, "src", "search", "ranking.cpp")
TABLES = os.path.join(SOURCE_DIR, "tests", "find", "queries")
TRAINING = ["tuning.tsv", "tuning_2.tsv", "tuning_3.tsv", "tuning_4.tsv"]
VALIDATION = ["tuning_5.tsv", "tuning_6.tsv"]
# The module --find loads is all that a change of ranking.cpp rebuilds for a --find run; the index
# does not depend on the weights.
FIND_TARGETS = ["dwellkit-find"]
TEST_FILTER = "-HouseholderQueries.TheHeldOut*:HouseholderQueries.TheFresh*"

# A numeric constant: `constexpr double kName = 0.5;`, at any indentation.
CONSTANT = re.compile(r"^(?P<lead>[ \t]*constexpr[ \t]+(?P<type>[\w:]+)[ \t]+(?P<name>k\w+)[ \t]*=[ \t]*)"
                      r"(?P<value>\d+(?:\.\d+)?)(?P<tail>[ \t]*;)", re.MULTILINE)
FLOAT_TYPES = {"double", "float"}
FACTORS = [0.5, 0.75, 1.25, 1.5, 2.0]
INTEGER_STEPS = [-2, -1, 1, 2]

FIRST_WORTH = 1.0
TOP_THREE_WORTH = 0.5
UNCOVERED_ANSWERED_COST = 3.0
COVERED_UNANSWERED_COST = 1.0


def read_constants(text):
    """The numeric constants of the source, by name: (type, value), in the file's order."""
    constants = {}
    for match in CONSTANT.finditer(text):
        is_float = match["type"] in FLOAT_TYPES
        value = float(match["value"]) if is_float else int(match["value"])
        constants[match["name"]] = (match["type"], value)
    return constants


def format_value(type_name, value):
    if type_name in FLOAT_TYPES:
        text = f"{value:.4g}"
        return text if "." in text or "e" in text else text + ".0"
    return str(int(value))


def with_values(text, values):
    """The source with the given constants' values written in; the rest of it as it was."""
    def replace(match):
        if match["name"] not in values:
            return match[0]
        return match["lead"] + format_value(match["type"], values[match["name"]]) + match["tail"]
    return CONSTANT.sub(replace, text)


def candidates(type_name, value):
    """Values around the current one: a few factors, and for integers a step or two either way."""
    if type_name in FLOAT_TYPES:
        found = [float(format_value(type_name, value * factor)) for factor in FACTORS]
        if value == 0:
            found = [0.05, 0.1, 0.2]
    else:
        found = [value + step for step in INTEGER_STEPS]
        found += [round(value * factor) for factor in FACTORS]
        found = [candidate for candidate in found if candidate >= 1]
    return sorted(set(found) - {value})


def table_figures(dwellkit, path, pool):
    queries = list(score_find_queries.read_table(path))
    found = pool.map(lambda query: score_find_queries.places_found(dwellkit, query[0]), queries)
    figures = {"covered": 0, "first": 0, "top_three": 0, "uncovered": 0, "nothing_right": 0,
               "uncovered_answered": 0, "covered_unanswered": 0}
    for (_, expected), places in zip(queries, found):
        if not expected:
            figures["uncovered"] += 1
            figures["nothing_right"] += not places
            figures["uncovered_answered"] += bool(places)
            continue
        figures["covered"] += 1
        figures["covered_unanswered"] += not places
        rank = score_find_queries.rank_of(places, expected)
        figures["first"] += rank == 1
        figures["top_three"] += rank >= 1
    return figures


def worth(figures_by_table, tables):
    return sum(FIRST_WORTH * figures_by_table[table]["first"] +
               TOP_THREE_WORTH * figures_by_table[table]["top_three"] -
               UNCOVERED_ANSWERED_COST * figures_by_table[table]["uncovered_answered"] -
               COVERED_UNANSWERED_COST * figures_by_table[table]["covered_unanswered"]
               for table in tables)


class Tuner:
    def __init__(self, options):
        self.options = options
        self.dwellkit = os.path.join(options.build, "run", "dwellkit")
        with open(RANKING, encoding="utf-8") as source:
            self.original = source.read()
        self.constants = read_constants(self.original)
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs)
        self.evaluations = 0
        self.context = self.context_hash()
        self.seen = self.read_log()
        self.written = self.original
        self.written_values = self.values()

    def context_hash(self):
        """What the figures depend on besides the weights: the rest of the search's source, its
        vocabulary and the tables, so that a log of other code is not read back as this code's."""
        digest = hashlib.sha256()
        paths = [os.path.join(TABLES, table) for table in self.options.training + self.options.validation]
        for folder, _, names in sorted(os.walk(os.path.join(SOURCE_DIR, "src", "search"))):
            paths += [os.path.join(folder, name) for name in sorted(names)]
        for path in paths:
            if os.path.abspath(path) != RANKING:
                with open(path, "rb") as content:
                    digest.update(path.encode() + b"\0" + content.read())
        return digest.hexdigest()

    def read_log(self):
        """Earlier evaluations of the same source, by the source's hash."""
        seen = {}
        if os.path.exists(self.options.log):
            with open(self.options.log, encoding="utf-8") as log:
                for line in log:
                    entry = json.loads(line)
                    if "source" in entry:
                        seen[entry["source"]] = entry
        return seen

    def write(self, text):
        self.written_values = {name: value for name, (_, value) in read_constants(text).items()}
        if text != self.written:
            with open(RANKING, "w", encoding="utf-8") as source:
                source.write(text)
            self.written = text

    def build(self, targets):
        run = subprocess.run(["cmake", "--build", self.options.build, "-j", str(self.options.jobs),
                              "--target", *targets], capture_output=True, text=True, check=False)
        if run.returncode != 0:
            sys.stderr.write(run.stdout[-4000:] + run.stderr[-4000:])
        return run.returncode == 0

    def tests_pass(self):
        """Whether the find tests (all but the held-out tables' ones) pass with what is written."""
        if not self.build(["test_find"]):
            return False
        run = subprocess.run([os.path.abspath(os.path.join(self.options.build, "tests", "test_find")),
                              f"--gtest_filter={TEST_FILTER}"], cwd=os.path.join(self.options.build, "run"),
                             capture_output=True, text=True, check=False)
        failed = sorted({line.split()[3] for line in run.stdout.splitlines()
                         if line.startswith("[  FAILED  ]") and len(line.split()) > 3 and "." in line.split()[3]})
        with open(self.options.log, "a", encoding="utf-8") as log:
            log.write(json.dumps({"tests_of": self.written_values, "passed": run.returncode == 0,
                                  "failed": failed}) + "\n")
        if run.returncode != 0:
            print("    tests fail: " + ", ".join(failed or ["status " + str(run.returncode)]))
        return run.returncode == 0

    def evaluate(self, values):
        """The figures of every table with these values (None when the source does not build)."""
        text = with_values(self.original, values)
        key = hashlib.sha256((self.context + text).encode()).hexdigest()
        if key in self.seen:
            return self.seen[key]
        started = time.monotonic()
        self.write(text)
        entry = {"source": key, "values": values, "at": datetime.datetime.utcnow().isoformat()}
        if not self.build(FIND_TARGETS):
            entry["built"] = False
        else:
            tables = self.options.training + self.options.validation
            entry["tables"] = {table: table_figures(self.dwellkit, os.path.join(TABLES, table), self.pool)
                               for table in tables}
            entry["training"] = worth(entry["tables"], self.options.training)
            entry["validation"] = worth(entry["tables"], self.options.validation)
        entry["seconds"] = round(time.monotonic() - started, 1)
        self.evaluations += 1
        with open(self.options.log, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")
        self.seen[key] = entry
        return entry

    def values(self):
        return {name: value for name, (_, value) in self.constants.items()}

    def tuned_names(self):
        names = list(self.constants)
        if self.options.only:
            names = [name for name in self.options.only.split(",") if name in self.constants]
        skipped = set(self.options.skip.split(",")) if self.options.skip else set()
        return [name for name in names if name not in skipped]

    def accepted_by_tests(self, current, name, value):
        if not self.options.check_tests:
            return True
        self.write(with_values(self.original, {**current, name: value}))
        if self.tests_pass():
            return True
        print(f"  {name} = {format_value(self.constants[name][0], value)} rejected: the find tests fail")
        return False

    def out_of_time(self):
        return self.options.until is not None and datetime.datetime.utcnow() >= self.options.until

    def search(self):
        current = self.values()
        best = self.evaluate(current)
        print(f"start: training {best['training']}, validation {best['validation']}")
        for round_number in range(1, self.options.rounds + 1):
            changed = False
            for name in self.tuned_names():
                if self.out_of_time():
                    print("out of time")
                    return current, best
                type_name = self.constants[name][0]
                better = []
                for value in candidates(type_name, current[name]):
                    entry = self.evaluate({**current, name: value})
                    if entry.get("built") is False:
                        print(f"  {name} = {value}: does not build")
                        continue
                    print(f"  {name} = {format_value(type_name, value)}: training {entry['training']}, "
                          f"validation {entry['validation']}")
                    if entry["training"] > best["training"] and entry["validation"] >= best["validation"]:
                        better.append((value, entry))
                # The best first; a value the tests refuse gives way to the next.
                better.sort(key=lambda found: (found[1]["training"], found[1]["validation"]), reverse=True)
                chosen = next((found for found in better if self.accepted_by_tests(current, name, found[0])),
                              None)
                if chosen:
                    current = {**current, name: chosen[0]}
                    best = chosen[1]
                    changed = True
                    print(f"round {round_number}: {name} -> {format_value(type_name, chosen[0])} "
                          f"(training {best['training']}, validation {best['validation']})")
            if not changed:
                break
        return current, best

    def finish(self, values):
        """Puts back the file's own values (or the chosen ones with --keep) and rebuilds the module."""
        self.write(with_values(self.original, values) if self.options.keep else self.original)
        self.build(FIND_TARGETS)


def until_time(text):
    hours, minutes = (int(part) for part in text.split(":"))
    now = datetime.datetime.utcnow()
    return now.replace(hour=hours, minute=minutes, second=0, microsecond=0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(SOURCE_DIR, "build"))
    parser.add_argument("--log", required=True, help="JSON lines, one per evaluation; read back to resume")
    parser.add_argument("--only", help="the constants to tune, comma-separated, in this order")
    parser.add_argument("--skip", help="constants to leave alone, comma-separated")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--until", type=until_time, help="UTC time HH:MM to stop starting new constants")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--training", nargs="+", default=TRAINING)
    parser.add_argument("--validation", nargs="+", default=VALIDATION)
    parser.add_argument("--check-tests", action="store_true",
                        help="reject a value when the find tests (not the held-out ones) fail with it")
    parser.add_argument("--keep", action="store_true", help="leave the best values in ranking.cpp")
    parser.add_argument("--list", action="store_true", help="print the constants found and stop")
    options = parser.parse_args()
    if options.log.startswith(SOURCE_DIR + os.sep):
        parser.error("the log belongs outside the repository")
    for table in options.training + options.validation:
        if "held_out" in table:
            parser.error(f"{table} is held out: it measures the tuning and takes no part in it")

    tuner = Tuner(options)
    if options.list:
        for name, (type_name, value) in tuner.constants.items():
            print(f"{name} ({type_name}) = {format_value(type_name, value)}")
        return
    # A kill is an interruption like Control-C: the original values go back either way.
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(KeyboardInterrupt()))
    values = tuner.values()
    try:
        values, best = tuner.search()
        print(f"{tuner.evaluations} evaluations; training {best['training']}, validation {best['validation']}")
        for name, (type_name, value) in tuner.constants.items():
            if values[name] != value:
                print(f"  {name}: {format_value(type_name, value)} -> {format_value(type_name, values[name])}")
        for table, figures in best["tables"].items():
            print(f"  {table}: first {figures['first']}/{figures['covered']}, "
                  f"top three {figures['top_three']}/{figures['covered']}, "
                  f"nothing {figures['nothing_right']}/{figures['uncovered']}")
    except KeyboardInterrupt:
        print("interrupted: the file's own values go back")
        options.keep = False
    finally:
        tuner.finish(values)


if __name__ == "__main__":
    main()
