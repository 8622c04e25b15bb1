#!/usr/bin/env bash
# Starts the real CVL on the sample knowledge base the way a practice does:
# the screening starts by itself and the patient types through the wizard
# with the keyboard (xdotool), from the welcome page to the first question
# page. A screenshot of every step is kept. Run inside an X server.
set -euo pipefail
cvl="$1"
out="$2"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb
"$cvl" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# Waits (up to a minute: a loaded machine or an instrumented build starts
# slowly) for a window whose title matches, and gives it the keyboard.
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
shot wizard-1-welcome
xdotool key Return                     # welcome: Next
sleep 1
xdotool type --delay 30 "Robin"        # the first name has the focus
xdotool key Tab Tab
xdotool type --delay 30 "Ash"
xdotool key Tab
xdotool type --delay 30 "1"
xdotool key Tab
xdotool type --delay 30 "1"
xdotool key Tab
xdotool type --delay 30 "1980"
xdotool key Tab                        # to the gender buttons
xdotool key m                          # bare M: Male
sleep 0.5
shot wizard-2-patient
xdotool key Return                     # Next: the complaint page
sleep 1
xdotool key Tab                        # from the check box to the text
xdotool type --delay 30 "headache"
shot wizard-3-complaint
xdotool key Return                     # Next: the settings page
sleep 1
shot wizard-4-settings
xdotool key Return                     # Finish: the interview starts

for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
  if ! xdotool search --onlyvisible --name "Start a New Screening" >/dev/null 2>&1; then
    shot cvl-wizard-first-page
    colours=$(convert "$out/cvl-wizard-first-page.png" -format %k info:)
    if [ "$colours" -gt 40 ]; then
      echo "first question page shown after the wizard: $out/cvl-wizard-first-page.png"
      exit 0
    fi
  fi
done
echo "no question page on the screen"; exit 1
