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
complaint_to_first_question wizard-3-complaint wizard-4-settings
sleep 1
no_message_box
shot cvl-wizard-first-page
echo "first question page shown after the wizard: $out/cvl-wizard-first-page.png"
