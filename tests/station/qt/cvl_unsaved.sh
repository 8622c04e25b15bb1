#!/usr/bin/env bash
# A screening ended while its folder is read-only, on the real CVL under a
# window manager: the station says which folder refused it and why, the
# application log has the line, the screening waits below the data folder;
# once the folder can be written again, File > Manage Screenings shows it
# under "Unsaved screenings" and Save Again puts it into the folder. A
# screenshot of every step is kept. Run inside an X server (xvfb-run) with a
# 1024x768 screen, as root (the folder is made immutable, which binds root
# too) or as a user (write permission taken away).
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
# A run that died left its folder immutable; it goes all the same.
chattr -R -i "$out/unsaved-run" 2>/dev/null || true
fresh_work unsaved-run
export VEXA_ROOT="$work/data"
output="$work/output"
original="$output/Screenings/Original"
unsaved="$VEXA_ROOT/CVLUnsaved/Screenings/Original"
mkdir -p "$original"
options_for_run "$work" <<INI
[General]
Version=2
AllowReviewAnswers=0
AutoCreateReportPreviewFile=0
AutoRestartScreening=0
AllowAdditionalComplaints=0
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$output
Secondary=$output
INI

# The folder turns read-only; root is bound only by an immutable folder.
read_only() {
  chmod a-w "$original"
  if [ "$(id -u)" = 0 ]; then chattr +i "$original"; fi
}
writable() {
  if [ "$(id -u)" = 0 ]; then chattr -i "$original" 2>/dev/null || true; fi
  chmod u+w "$original"
}
if ! read_only 2>/dev/null; then
  writable
  echo "the folder cannot be made read-only here; skipped"
  exit 77
fi
stop_all() {
  writable
  stop_cvl
}
start_window_manager
start_patient
trap stop_all EXIT

wait_for_window "$QUESTION_TITLE"
sleep 0.5
no_message_box
shot unsaved-1-question
# The questions answered to their end; the message comes before the
# closing page.
message=""
for _ in $(seq 1 200); do
  kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
  if [ "$(count_windows '^Corvalis$')" -gt 1 ]; then
    message=$(windows '^Corvalis$' | tail -1)
    break
  fi
  [ -z "$(window '^Screening Complete$')" ] || break
  answer_first || true
  sleep 0.4
done
[ -n "$message" ] || { shot unsaved-no-message; echo "no message about the screening"; exit 1; }
sleep 0.5
shot unsaved-2-not-saved-message
kept=$(find "$unsaved" -name '*.cvl' | head -1)
[ -n "$kept" ] || { echo "the screening was not kept"; exit 1; }
[ -z "$(ls -A "$original")" ] || { echo "something was written into the read-only folder"; exit 1; }
grep -q "Screening not saved: The screening could not be saved in $original: " "$output/Screenings/CVLLog.txt" ||
  { cat "$output/Screenings/CVLLog.txt"; echo "no line in the application log"; exit 1; }
echo "kept: $kept"
confirm "$message"
focus_window '^Screening Complete$'
shot unsaved-3-closing
confirm "$(window '^Screening Complete$')"
wait_for_no_window '^Screening Complete$'

# The folder can be written again: Manage Screenings, "Unsaved screenings",
# the kept screening selected, Save Again.
writable
main=$(windows '^Corvalis$' | head -1)
focus "$main"
xdotool key ctrl+m
focus_window '^Manage Screenings$'
manage=$(window '^Manage Screenings$')
shot unsaved-4-manage
xdotool key alt+h End
sleep 0.5
shot unsaved-5-unsaved-entry
xdotool key alt+s Home
sleep 0.3
xdotool key alt+v
sleep 1
[ "$(count_windows '^Manage Screenings$')" = 1 ] || { shot unsaved-save-again-message; echo "Save Again was refused"; exit 1; }
shot unsaved-6-saved-again
saved="$original/$(basename "$kept")"
[ -f "$saved" ] || { echo "not saved again: $saved"; exit 1; }
[ ! -e "$kept" ] || { echo "the kept copy is still there"; exit 1; }
xdotool key alt+h Home
sleep 0.5
shot unsaved-7-original
echo "saved again: $saved"
xdotool key Escape
wait_for_no_window '^Manage Screenings$'
