#!/usr/bin/env bash
# Starts the real CVL on the sample knowledge base with the patient given on
# standard input and the wizard off, waits for the question screen (by its
# title) with no message box over it, and takes a screenshot of the screen.
# Run inside an X server (xvfb-run).
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
start_patient
wait_for_window "$QUESTION_TITLE"
wait_for_window '^Corvalis$'
sleep 1
no_message_box
[ -z "$(windows '^Start a New Screening$')" ] || { echo "the wizard is up"; exit 1; }
shot cvl-first-page
echo "first question page shown: $out/cvl-first-page.png"
