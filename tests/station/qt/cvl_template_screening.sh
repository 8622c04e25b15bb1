#!/usr/bin/env bash
# A screening started from the sample's interview template on the real CVL:
# the wizard offers the templates, the patient's details are typed, the
# template "Low back pain" is chosen with the keyboard (xdotool) and the
# interview runs to its first question page. Screenshots of each step are
# kept; the options file is restored afterwards. Run inside an X server.
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
fresh_work template-run
mkdir -p "$work/primary"
options_for_run "$work" <<INI
[General]
Version=2
SWInterviewTemplateOption=0
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$work/primary
INI
start_cvl

focus_window "Start a New Screening"
xdotool key Return                     # welcome: Next
sleep 1
type_patient_page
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

wait_for_drawn_page template-3-first-page
echo "first question page of the template's screening: $out/template-3-first-page.png"
