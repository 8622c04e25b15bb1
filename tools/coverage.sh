#!/usr/bin/env bash
# Line coverage of the engine by the test suite: a separate build with gcc's
# coverage instrumentation (no station, no benchmarks), the tests run once,
# then every engine line that gcov saw is counted per subsystem. Prints a
# table of engine/<subsystem>: lines, lines run, percent, with the report
# engine (engine/report) and the engine as a whole at the end. Not part of
# CI: a developer's view of what the tests leave untouched.
#
#   tools/coverage.sh [build dir, default build-coverage]
#   VEXA_COVERAGE_JOBS=3        parallel jobs of the build and the tests
#   VEXA_COVERAGE_TESTS=<regex> run only the tests matching it
#   VEXA_COVERAGE_SKIP_BUILD=1  count the counters of the last run again
set -euo pipefail
cd "$(dirname "$0")/.."

dir="${1:-build-coverage}"
jobs="${VEXA_COVERAGE_JOBS:-3}"

if [ -z "${VEXA_COVERAGE_SKIP_BUILD:-}" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEXA_PCH=OFF -DVEXA_BUILD_STATION=OFF \
    -DVEXA_BUILD_BENCHMARKS=OFF -DCMAKE_C_FLAGS="--coverage" -DCMAKE_CXX_FLAGS="--coverage" \
    -DCMAKE_EXE_LINKER_FLAGS="--coverage" -DCMAKE_SHARED_LINKER_FLAGS="--coverage" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # Counters of an earlier run would add to this one.
  find "$dir" -name '*.gcda' -delete
  ctest --test-dir "$dir" -j "$jobs" ${VEXA_COVERAGE_TESTS:+-R "$VEXA_COVERAGE_TESTS"} >"$dir/coverage-ctest.log" 2>&1 ||
    echo "some tests failed (see $dir/coverage-ctest.log); their coverage still counts"
fi

python3 - "$dir" "$(pwd)" <<'PY'
import gzip, json, os, subprocess, sys, tempfile
from collections import defaultdict

build, source = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2])
engine = os.path.join(source, "engine") + os.sep
# Per engine source file: line number -> run at least once (any unit).
lines = defaultdict(dict)
gcdas = []
for root, _, files in os.walk(os.path.join(build, "engine")):
    gcdas += [os.path.join(root, f) for f in files if f.endswith(".gcda")]
if not gcdas:
    sys.exit("no coverage counters under %s/engine: run the tests first" % build)
with tempfile.TemporaryDirectory() as work:
    for gcda in gcdas:
        out = subprocess.run(["gcov", "-t", "-j", "-o", os.path.dirname(gcda), gcda], cwd=work,
                             capture_output=True).stdout
        for text in out.decode("utf-8", "replace").splitlines():
            if not text.startswith("{"):
                continue
            data = json.loads(text)
            for f in data.get("files", []):
                path = f["file"]
                if not os.path.isabs(path):
                    path = os.path.join(data.get("current_working_directory", work), path)
                path = os.path.realpath(path)
                if not path.startswith(engine):
                    continue
                seen = lines[path]
                for line in f["lines"]:
                    n = line["line_number"]
                    seen[n] = seen.get(n, False) or line["count"] > 0

if not lines:
    sys.exit("gcov reported no engine lines")
totals = defaultdict(lambda: [0, 0])
for path, seen in lines.items():
    sub = os.path.relpath(path, engine).split(os.sep)[0]
    totals[sub][0] += len(seen)
    totals[sub][1] += sum(1 for v in seen.values() if v)
all_lines = sum(t[0] for t in totals.values())
all_run = sum(t[1] for t in totals.values())
print("%-14s %8s %8s %7s" % ("engine/", "lines", "run", "%"))
for sub in sorted(totals):
    n, r = totals[sub]
    print("%-14s %8d %8d %6.1f%%" % (sub, n, r, 100.0 * r / n if n else 0.0))
report = totals.get("report", [0, 0])
print("report engine: %.1f%% of %d lines; engine average: %.1f%% of %d lines" %
      (100.0 * report[1] / report[0] if report[0] else 0.0, report[0], 100.0 * all_run / all_lines, all_lines))
PY
