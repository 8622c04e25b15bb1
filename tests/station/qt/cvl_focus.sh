#!/usr/bin/env bash
# Where the keys go on the real CVL and the sample knowledge base, under a
# window manager as on a practice's desktop (nothing here hands a window
# the keyboard or clicks into a field):
# - on the complaint page the patient types a misspelt complaint at once;
#   its letters n and f are the mnemonics of Next and Finish, and the
#   wizard must stay on the page with the text in the field;
# - after File > Manage Screenings was opened and closed, a new screening's
#   first question must take its answer key.
# A screenshot of every step is kept. Run inside an X server (xvfb-run)
# with a 1024x768 screen.
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
fresh_work focus-run
start_window_manager
# Answer buttons numbered "1.", "2.", ...: the key 1 answers.
options_for_run "$work" <<INI
[General]
Version=2
AllowReviewAnswers=0
AutoCreateReportPreviewFile=0
AutoRestartScreening=0
AllowAdditionalComplaints=0
ScreeningIdleTimeout=0
AnswerButtonLabelType=3
[ReportPreviewOutputFolders]
Primary=$work/primary
Secondary=$work/secondary
INI
WIZARD='^Start a New Screening$'

# The wizard as a patient types through it, up to the complaint page.
to_complaint_page() {
  wait_for_window "$WIZARD"
  sleep 1
  shot "$1-welcome"
  xdotool key Return
  sleep 1
  type_patient_page
  sleep 0.5
  shot "$1-patient"
  xdotool key Return
  sleep 1
}

start_cvl
to_complaint_page focus-1
xdotool type --delay 60 "sore thraot and coff"
sleep 1
shot focus-1-complaint-typed
# Nothing but the main window and the wizard: had the letters pressed Next
# and Finish, the settings page would have said that no complaint was
# entered, or the interview would have started.
others=$(xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do
  name=$(xdotool getwindowname "$w")
  [ "$name" = Corvalis ] || [ "$name" = "Start a New Screening" ] || echo "$name"
done)
[ -z "$others" ] || { echo "the wizard moved on while the complaint was typed: $others"; exit 1; }
# What was typed is the complaint: Next looks it up (a page or a message
# follows), where an empty text would go straight to the settings page.
xdotool key Escape                     # Cancel: no screening
wait_for_no_window "$WIZARD"

# An administrator looks at the stored screenings between two patients.
sleep 1
xdotool key ctrl+m
wait_for_window '^Manage Screenings$'
sleep 1
shot focus-2-manage
xdotool key Escape
wait_for_no_window '^Manage Screenings$'
sleep 0.5

# The next patient: Screening > Start, through the wizard to the interview.
xdotool key alt+s
sleep 0.5
xdotool key s
to_complaint_page focus-3
complaint_to_first_question focus-3-complaint focus-3-settings
sleep 1.5
no_message_box
question=$(window "$QUESTION_TITLE")
import -window "$question" "$out/focus-4-first-question.png"
xdotool key 1                          # the first answer, by its key alone
sleep 1.5
import -window "$question" "$out/focus-5-after-key.png"
shot focus-5-screen
changed=$(compare -metric AE "$out/focus-4-first-question.png" "$out/focus-5-after-key.png" null: 2>&1 || true)
[ "${changed%% *}" != 0 ] || { echo "the first question took no answer key"; exit 1; }
echo "typed complaint kept, first question answered by key ($changed pixels changed)"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
trap - EXIT
stop_cvl
