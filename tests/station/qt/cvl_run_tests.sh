#!/usr/bin/env bash
# Tools > Run Tests on the real CVL and the sample knowledge base: two
# workers run three random screenings each with reports and EMR output on;
# the rows must appear, every file must lie below the test folder and the
# EMR import folder must stay empty. Screenshots of the dialog before and
# after the run are kept. Run inside an X server (xvfb-run) with a 1024x768
# screen.
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
fresh_work run-tests
options_for_run "$work" <<INI
[General]
Version=2
RunToolsOn=1
EMROutputOn=1
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$work/data
[ReportEMROutputFolders]
Primary=$work/emr-import
INI
start_patient

# The question screen: the session is open and the tool items live.
for _ in $(seq 1 120); do
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
  shot cvl-run-tests-start
  [ "$(convert "$out/cvl-run-tests-start.png" -format %k info:)" -gt 40 ] && break
done
main=$(window '^Corvalis')
[ -n "$main" ] || { echo "no main window"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 200)) $((Y + 300)) click 1
sleep 0.3
# Tools menu, from its last item upwards: Content Monitor, Run Tests...
xdotool key alt+t
sleep 0.5
xdotool key Up Up Return
dialog=""
for _ in $(seq 1 40); do
  sleep 0.25
  dialog=$(window '^Run Tests$')
  [ -n "$dialog" ] && break
done
[ -n "$dialog" ] || { shot cvl-run-tests-menu; echo "no Run Tests dialog"; exit 1; }
sleep 0.5
shot cvl-run-tests-dialog
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# Screenings 3 and threads 2, typed into their spin boxes (placed by the
# dialog's layout in a 1024x768 screen).
xdotool mousemove $((X + 380)) $((Y + 202)) click --repeat 3 1
xdotool type "3"
xdotool mousemove $((X + 380)) $((Y + 260)) click --repeat 3 1
xdotool type "2"
# Start, at the bottom left.
xdotool mousemove $((X + 50)) $((Y + 617)) click 1
for _ in $(seq 1 240); do
  sleep 0.5
  shot cvl-run-tests-after
  emr=$(find "$work/data" -path '*SelfTest/EMR/*' -type f 2>/dev/null | wc -l)
  [ "$emr" -ge 6 ] && break
done
sleep 1.5
shot cvl-run-tests-after
originals=$(find "$work/data/Screenings/SelfTest/Screenings/Original" -type f | wc -l)
echo "screening files: $originals; EMR reports: $emr"
[ "$originals" -eq 6 ] || { echo "expected 6 screening files"; exit 1; }
[ -z "$(find "$work/emr-import" -type f 2>/dev/null)" ] || { echo "a file in the EMR import folder"; exit 1; }
[ ! -e "$work/data/Screenings/Original" ] || { echo "a file among the practice's screenings"; exit 1; }
echo "run shown: $out/cvl-run-tests-after.png"
