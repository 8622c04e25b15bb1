#!/usr/bin/env bash
# Patient login on the real CVL: login by registration folder is switched
# on over a copy of the sample registration folder, the patient types last
# name and date of birth on the "Interview Login" page, finds the record,
# and Next (the registration's visit reason being a known complaint) leads
# to the first question page. The used message must then lie in
# processed/ and be gone from its file. Screenshots of every step are kept.
# Run inside an X server.
set -euo pipefail
cvl="$1"
out="$2"
samples="$3"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb
ini="$(dirname "$cvl")/CVL.INI"
work="$out/login-run"
rm -rf "$work"
mkdir -p "$work/primary" "$work/reg"
cp "$samples"/*.hl7 "$work/reg/"
saved=""
if [ -f "$ini" ]; then
  saved="$work/CVL.INI.saved"
  cp "$ini" "$saved"
fi
cat >"$ini" <<INI
[General]
Version=2
LoginAuthorizeOption=1
LoginAuthorizeHL7Folder=$work/reg
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$work/primary
INI
"$cvl" &
pid=$!
restore() {
  kill $pid 2>/dev/null || true
  if [ -n "$saved" ]; then cp "$saved" "$ini"; else rm -f "$ini"; fi
}
trap restore EXIT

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
shot login-1-page
xdotool type --delay 30 "harlow"       # the last name has the focus
xdotool key Tab
xdotool type --delay 30 "Mar"
xdotool key Tab
xdotool type --delay 30 "17"
xdotool key Tab
xdotool type --delay 30 "1958"
xdotool key alt+f                      # Find My Record
sleep 1.5
shot login-2-record
xdotool key alt+n                      # Next: the reason "cough" is accepted

for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
  if ! xdotool search --onlyvisible --name "Start a New Screening" >/dev/null 2>&1; then
    shot login-3-first-question
    colours=$(convert "$out/login-3-first-question.png" -format %k info:)
    if [ "$colours" -gt 40 ]; then
      if [ -f "$work/reg/reg-0001.hl7" ] || ! ls "$work/reg/processed/"*.hl7 >/dev/null 2>&1; then
        echo "the used registration was not filed into processed/"; exit 1
      fi
      echo "first question page after the login: $out/login-3-first-question.png"
      exit 0
    fi
  fi
done
echo "no question page on the screen"; exit 1
