#!/usr/bin/env python3
"""Scores `dwellkit --find` on a query table (tests/find/queries/*.tsv): right page first, in the
top three, and "nothing" for what no guide covers. Usage: score_find_queries.py DWELLKIT TABLE..."""
import re
import subprocess
import sys


def read_table(path):
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            words, expected = line.split("\t")
            yield words, [] if expected == "-" else expected.split()


def places_found(dwellkit, words):
    run = subprocess.run([dwellkit, "--find", words], capture_output=True, text=True, check=False)
    return [f"{letter}{page}" for page, letter in re.findall(r"--page=(\d+) (?:--linear )?([A-Z])", run.stdout)]


def rank_of(found, expected):
    """Where the first expected place stands among the first three found, from 1; 0 when none."""
    return next((at + 1 for at, place in enumerate(found[:3]) if place in expected), 0)


def main():
    dwellkit = sys.argv[1]
    for path in sys.argv[2:]:
        covered = first = top_three = nothing_asked = nothing_right = 0
        for words, expected in read_table(path):
            found = places_found(dwellkit, words)
            if not expected:
                nothing_asked += 1
                nothing_right += not found
                outcome = "nothing" if not found else "FOUND " + " ".join(found[:3])
            else:
                covered += 1
                rank = rank_of(found, expected)
                first += rank == 1
                top_three += rank >= 1
                outcome = f"rank {rank}" if rank else "MISSED"
                outcome += "  (" + " ".join(found[:3]) + ")"
            print(f"{words:45} {' '.join(expected) or '-':12} {outcome}")
        print(f"{path}: right page first {first}/{covered} ({100 * first / covered:.1f} %), "
              f"top three {top_three}/{covered} ({100 * top_three / covered:.1f} %), "
              f"nothing {nothing_right}/{nothing_asked}")


if __name__ == "__main__":
    main()
