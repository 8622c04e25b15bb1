#!/usr/bin/env bash
# Starts the real CVL on the sample knowledge base the way a practice does:
# the screening starts by itself and the patient types through the wizard
# with the keyboard (xdotool), from the welcome page to the first question
# page. A screenshot of every step is kept. Run inside an X server.
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
start_cvl

focus_window "Start a New Screening"
shot wizard-1-welcome
xdotool key Return                     # welcome: Next
sleep 1
type_patient_page
sleep 0.5
shot wizard-2-patient
xdotool key Return                     # Next: the complaint page
sleep 1
xdotool type --delay 30 "headache"     # the complaint field has the focus
shot wizard-3-complaint
xdotool key Return                     # Next: the settings page
sleep 1
shot wizard-4-settings
xdotool key Return                     # Finish: the interview starts

wait_for_no_window '^Start a New Screening$'
wait_for_window "$QUESTION_TITLE"
sleep 1
no_message_box
shot cvl-wizard-first-page
echo "first question page shown after the wizard: $out/cvl-wizard-first-page.png"
