#!/usr/bin/env bash
# Screenshots of the sample report in one output type of each HTML family,
# taken with headless Chromium, for a person to look at. Not part of CI.
#
#   tools/html-screenshots.sh [build-dir] [out-dir]
#
# Needs the test_formats program built in the build folder and the Debian
# package chromium. The pages come from the sample-page test, which writes
# them when VEXA_HTML_SAMPLE_DIR names a folder.
set -euo pipefail
build=${1:-build}
out=${2:-html-screenshots}
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "chromium is not installed (apt-get install chromium)" >&2
  exit 1
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
VEXA_HTML_SAMPLE_DIR="$out" "$build/tests/engine/formats/test_formats" \
  --gtest_filter='HtmlFormats/SampleHtmlTest.MarkupInPatientTextShowsAsText/*' >/dev/null
for type in HTML HTMLTable HTMLCSS HTMLBootstrap CernerClinicHTML; do
  # No name resolves: the browser fetches nothing from outside (the
  # Bootstrap page links the framework; it reads the same without it).
  "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --host-resolver-rules='MAP * ~NOTFOUND' \
    --window-size=1000,1400 --screenshot="$out/$type.png" "file://$out/$type.html" >/dev/null 2>&1
  echo "$out/$type.png"
done
