#!/usr/bin/env bash
# A whole screening on the real CVL and the sample knowledge base: the wizard
# is skipped with a patient file, the first answer button is clicked page
# after page, the review dialog is saved, the closing page confirmed, and
# the finished screening and its preview report must be on disk with no
# paused interview left. Screenshots of the question screen and the review
# dialog are kept. Run inside an X server (xvfb-run) with a 1024x768 screen.
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
fresh_work screening-run
options_for_run "$work" <<INI
[General]
Version=2
AllowReviewAnswers=1
AutoCreateReportPreviewFile=1
AutoRestartScreening=0
AllowAdditionalComplaints=0
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$work/primary
Secondary=$work/secondary
INI
start_screening

# The first question page, with no message box over it.
wait_for_window "$QUESTION_TITLE"
sleep 0.5
no_message_box
shot cvl-question-screen

# Answer button 0 lies at the top of the question screen's answer column. At the end
# the review page comes first (titled like the review dialog it opens): its
# "Review Answers..." button opens the dialog, which is saved; then the page's
# Finish, then the closing page.
reviewed=0
for step in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  reviews=$(xdotool search --onlyvisible --name '^Review Answers$' 2>/dev/null || true)
  count=$(printf '%s' "$reviews" | grep -c . || true)
  if [ "$count" -ge 2 ] && [ "$reviewed" = 0 ]; then
    sleep 0.5
    shot cvl-review-dialog
    confirm "$(printf '%s\n' "$reviews" | tail -1)"
    reviewed=1
    sleep 0.5
    continue
  fi
  if [ "$count" = 1 ]; then
    page=$(printf '%s\n' "$reviews" | head -1)
    if [ "$reviewed" = 0 ]; then
      sleep 0.5
      shot cvl-review-page
      eval "$(xdotool getwindowgeometry --shell "$page")"
      xdotool mousemove $((X + 60)) $((Y + 93)) click 1
    else
      confirm "$page"
    fi
    sleep 0.5
    continue
  fi
  closing=$(window '^Screening Complete$')
  if [ -n "$closing" ]; then
    confirm "$closing"
    sleep 0.5
    continue
  fi
  if [ "$reviewed" = 0 ]; then
    answer_first || true
    [ "$step" = 2 ] && shot cvl-question-screen-2
  fi
  sleep 0.4
done
wait_for_exit
trap - EXIT
restore_options

[ "$reviewed" = 1 ] || { echo "no review dialog"; exit 1; }
screening=$(find "$work/primary/Screenings/Original" -name '*.cvl' | head -1)
[ -n "$screening" ] || { echo "no screening file"; exit 1; }
report=$(find "$work/primary/Screenings/Reviewed" -type f | head -1)
[ -n "$report" ] || { echo "no preview report"; exit 1; }
[ -z "$(find "$work" -name '*.iip')" ] || { echo "a paused interview was left"; exit 1; }
grep -q "Robin Ash\|ROBIN ASH\|Ash" "$report" || { echo "the report names no patient"; exit 1; }
echo "screening $screening, report $report"
