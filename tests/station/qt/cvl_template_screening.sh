#!/usr/bin/env bash
# A screening started from the sample's interview template on the real CVL:
# the wizard offers the templates, the patient's details are typed, the
# template "Low back pain" is chosen with the keyboard (xdotool) and the
# interview runs to its first question page. Screenshots of each step are
# kept; the options file is restored afterwards. Run inside an X server.
set -euo pipefail
cvl="$1"
out="$2"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb
ini="$(dirname "$cvl")/CVL.INI"
work="$out/template-run"
rm -rf "$work"
mkdir -p "$work/primary"
saved=""
if [ -f "$ini" ]; then
  saved="$work/CVL.INI.saved"
  cp "$ini" "$saved"
fi
cat >"$ini" <<INI
[General]
Version=2
SWInterviewTemplateOption=0
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$work/primary
INI
"$cvl" &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  if [ -n "$saved" ]; then cp "$saved" "$ini"; else rm -f "$ini"; fi
}
trap cleanup EXIT

focus_window() {
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
    win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    if [ -n "$win" ]; then
      xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
      xdotool mousemove --window "$win" 5 5
      sleep 0.5
      return 0
    fi
    sleep 0.5
  done
  echo "no window \"$1\""; exit 1
}
shot() { import -window root "$out/$1.png"; }

focus_window "Start a New Screening"
xdotool key Return                     # welcome: Next
sleep 1
xdotool type --delay 30 "Robin"
xdotool key Tab Tab
xdotool type --delay 30 "Ash"
xdotool key Tab
xdotool type --delay 30 "1"
xdotool key Tab
xdotool type --delay 30 "1"
xdotool key Tab
xdotool type --delay 30 "1980"
xdotool key Tab
xdotool key m
sleep 0.5
xdotool key Return                     # Next: the template page
sleep 1
xdotool key alt+i                      # the template list
xdotool key Down Down                  # Headache visit, Low back pain
sleep 0.5
shot template-1-choose
xdotool key Return                     # Next: the settings page
sleep 1
shot template-2-settings
xdotool key Return                     # Finish: the interview starts

for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
  if ! xdotool search --onlyvisible --name "Start a New Screening" >/dev/null 2>&1; then
    sleep 1
    shot template-3-first-page
    colours=$(convert "$out/template-3-first-page.png" -format %k info:)
    if [ "$colours" -gt 40 ]; then
      echo "first question page of the template's screening: $out/template-3-first-page.png"
      exit 0
    fi
  fi
done
echo "no question page on the screen"; exit 1
