#!/usr/bin/env bash
# System calls per page of the sample interview through the C interface:
# bench_api's fixed runs of 100 and 1,000 interviews under strace -c, the
# calls of the longer run less those of the shorter divided by the pages
# between them. Start-up (loading the library and the knowledge base) and
# every call made once per process cancel out. Not part of CI.
#
#   tools/page-syscalls.sh [build-dir]     (default build-rel, else build)
#
# Fails when a page makes any readlink, stat or open call (at least one per
# hundred pages). Needs strace (scripts/install-deps) and bench_api built.
set -euo pipefail
build=${1:-}
if [ -z "$build" ]; then
  if [ -x build-rel/tests/bench/bench_api ]; then build=build-rel; else build=build; fi
fi
bench="$build/tests/bench/bench_api"
if [ ! -x "$bench" ]; then
  echo "no $bench: build the target bench_api first" >&2
  exit 1
fi
if ! command -v strace >/dev/null; then
  echo "strace is not installed (scripts/install-deps)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in 100 1000; do
  strace -f -c -o "$work/strace-$n.txt" "$bench" \
    --benchmark_filter="^BM_SampleInterviewCount/interviews:$n/" \
    --benchmark_format=json --benchmark_out="$work/bench-$n.json" >/dev/null 2>"$work/stderr-$n.txt"
done
python3 - "$work" <<'PY'
import json, re, sys
work = sys.argv[1]

def calls(n):
    out = {}
    for line in open(f"{work}/strace-{n}.txt"):
        f = line.split()
        # % time, seconds, usecs/call, calls, [errors,] syscall
        if len(f) >= 5 and re.fullmatch(r"[\d.]+", f[0]) and f[-1] != "total":
            out[f[-1]] = int(f[3])
    return out

def pages(n):
    b = json.load(open(f"{work}/bench-{n}.json"))["benchmarks"][0]
    return b["iterations"] * b["pages"]

small, large = calls(100), calls(1000)
p_small, p_large = pages(100), pages(1000)
dp = p_large - p_small
print(f"pages: {p_small:.0f} and {p_large:.0f} ({dp:.0f} between the runs)")
print(f"{'system call':<20}{'100 runs':>10}{'1000 runs':>11}{'per page':>11}")
watched = re.compile(r"(readlink.*|.*stat.*|open.*|access|faccessat2?)")
bad = []
for name in sorted(set(small) | set(large)):
    a, b = small.get(name, 0), large.get(name, 0)
    per = (b - a) / dp
    if watched.fullmatch(name) or per >= 0.01:
        print(f"{name:<20}{a:>10}{b:>11}{per:>11.3f}")
    if watched.fullmatch(name) and per >= 0.01:
        bad.append(name)
if bad:
    print("file-system calls on the page path: " + ", ".join(bad))
    sys.exit(1)
print("no readlink, stat or open call per page")
PY
