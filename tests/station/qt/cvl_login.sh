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
source "$(dirname "$0")/cvl_screen.sh"
fresh_work login-run
mkdir -p "$work/primary" "$work/reg"
cp "$samples"/*.hl7 "$work/reg/"
options_for_run "$work" <<INI
[General]
Version=2
LoginAuthorizeOption=1
LoginAuthorizeHL7Folder=$work/reg
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$work/primary
INI
start_cvl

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

wait_for_drawn_page login-3-first-question
if [ -f "$work/reg/reg-0001.hl7" ] || ! ls "$work/reg/processed/"*.hl7 >/dev/null 2>&1; then
  echo "the used registration was not filed into processed/"; exit 1
fi
echo "first question page after the login: $out/login-3-first-question.png"
