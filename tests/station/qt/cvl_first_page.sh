#!/usr/bin/env bash
# Starts the real CVL on the sample knowledge base with the patient given on
# standard input and the wizard off, waits for the first question page and
# takes a screenshot of the screen. Run inside an X server (xvfb-run).
set -euo pipefail
cvl="$1"
out="$2"
mkdir -p "$out"
# On the X server, whatever platform the calling shell picked.
export QT_QPA_PLATFORM=xcb
printf 'fn=Robin\nln=Ash\ng=male\ndob=1/1/1980\n' | "$cvl" /wizardoff 1 /patientfile - /complaint1 headache &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
# Up to a minute: a loaded machine or an instrumented build starts slowly.
for _ in $(seq 1 120); do
  sleep 0.5
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "CVL ended early"; exit 1
  fi
  import -window root "$out/cvl-first-page.png"
  # The first page shows answer buttons: more than the few colours of the
  # background and the menu bar.
  colours=$(convert "$out/cvl-first-page.png" -format %k info:)
  if [ "$colours" -gt 40 ]; then
    echo "first question page shown ($colours colours): $out/cvl-first-page.png"
    exit 0
  fi
done
echo "no question page on the screen"; exit 1
