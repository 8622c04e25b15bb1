#!/usr/bin/env bash
# A paused screening resumed from Manage Screenings on the real CVL and the
# sample knowledge base: two questions answered, Screening > Stop or Pause
# with Pause, File > Manage Screenings, the In Progress files shown, the
# paused screening resumed, answered to the closing page. The finished
# screening's report must hold the answers given before the pause, and no
# paused file may be left. A screenshot of every step is kept. Run inside
# an X server (xvfb-run) with a 1024x768 screen.
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
fresh_work pause-resume-run
options_for_run "$work" <<INI
[General]
Version=2
AllowReviewAnswers=0
AutoCreateReportPreviewFile=1
AutoRestartScreening=0
AllowAdditionalComplaints=0
ScreeningIdleTimeout=0
[ReportPreviewFileType]
FileType=2
FileExt=txt
INI
# Paused interviews always go below the program's folder, and Manage
# Screenings lists them from the preview folders: both stay at their
# default, the program's folder. What this run writes there is told apart
# by its time.
screenings="$(dirname "$cvl")/Screenings"
marker="$work/started"
touch "$marker"
sleep 1
start_screening

wait_for_window "$QUESTION_TITLE"
sleep 0.5
no_message_box
shot pause-1-first-question
# Two answers before the pause: the first answer of each question.
for n in 1 2; do
  answer_first
  sleep 0.7
done
shot pause-2-before-pause
no_message_box

main=$(windows '^Corvalis$' | head -1)
focus "$main"
xdotool key alt+s
sleep 0.5
shot pause-3-screening-menu
xdotool key p
wait_for_window '^Stop Interview$'
stop=$(windows '^Stop Interview$' | head -1)
focus "$stop"
xdotool key p                          # bare P: Pause
sleep 0.3
shot pause-4-stop-dialog
xdotool key Return
wait_for_no_window '^Stop Interview$'
wait_for_no_window "$QUESTION_TITLE"
paused=$(find "$screenings" -name '*.iip' -newer "$marker" | head -1)
[ -n "$paused" ] || { echo "no paused screening file"; exit 1; }

focus "$main"
xdotool key ctrl+m
wait_for_window '^Manage Screenings$'
manage=$(windows '^Manage Screenings$' | head -1)
focus "$manage"
sleep 0.5
shot pause-5-manage
# Show: In Progress files - Primary location (the fifth entry). Places in
# the dialog as it lays itself out on a 1024x768 screen.
click_in "$manage" 376 347
sleep 0.5
xdotool key Down Down Down Down Return
sleep 0.5
click_in "$manage" 256 62                # the first row
sleep 0.3
shot pause-6-in-progress
click_in "$manage" 840 97                # Resume Interview...
sleep 0.5
ask=$(windows '^Manage Screenings$' | tail -1)
[ "$ask" != "$manage" ] || { shot pause-no-question; echo "no resume question"; exit 1; }
confirm "$ask"
wait_for_window "$QUESTION_TITLE"
wait_for_no_window '^Manage Screenings$'
sleep 0.5
no_message_box
shot pause-7-resumed

for _ in $(seq 1 200); do
  kill -0 "$pid" 2>/dev/null || break
  closing=$(windows '^Screening Complete$' | head -1)
  if [ -n "$closing" ]; then
    shot pause-8-closing
    confirm "$closing"
    sleep 0.5
    continue
  fi
  no_message_box
  answer_first || true
  sleep 0.4
done
wait_for_exit
trap - EXIT
restore_options

[ -z "$(find "$screenings" -name '*.iip' -newer "$marker")" ] || { echo "a paused interview was left"; exit 1; }
report=$(find "$screenings/Reviewed" -type f -name '*.txt' -newer "$marker" | head -1)
[ -n "$report" ] || { echo "no report"; exit 1; }
# The answers given before the pause: a headache now (Yes), and the first
# duration answer.
grep -q "Patient reported: Headache" "$report" || { cat "$report"; echo "the first answer is not in the report"; exit 1; }
grep -q "Began less than a day ago" "$report" || { cat "$report"; echo "the second answer is not in the report"; exit 1; }
echo "resumed screening reported: $report"
# What this run left beside the program goes; the screenshots stay.
find "$screenings" -type f -newer "$marker" ! -name CVLLog.txt -delete
