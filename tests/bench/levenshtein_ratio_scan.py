#!/usr/bin/env python3
"""Times python3-levenshtein's C ratio scanning a phrase list once per query.

Usage: levenshtein_ratio_scan.py <phrase file>
The phrase file is written by bench_lookup with VEXA_BENCH_PHRASE_FILE set.
"""
import sys
import time

import Levenshtein

QUERIES = ["qzxv really bumped hurts my swollen tummy", "knee left pian", "bakc lower stifness"]


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        phrases = [line.rstrip("\n") for line in f]
    rounds = 200
    for query in QUERIES:
        start = time.perf_counter()
        for _ in range(rounds):
            best = 0.0
            for phrase in phrases:
                r = Levenshtein.ratio(query, phrase)
                if r > best:
                    best = r
        elapsed = (time.perf_counter() - start) / rounds
        print(f"{len(phrases)} phrases, query {query!r}: {elapsed * 1e6:.0f} us per scan")


if __name__ == "__main__":
    main()
