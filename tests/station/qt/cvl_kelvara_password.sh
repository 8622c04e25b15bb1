#!/usr/bin/env bash
# Kelvara Settings on the real CVL: a 16-character application password
# typed into both fields and "Reset Other Settings" (every password guard
# on), then OK. The station is started again; the wizard's cancel, Tools >
# Options and Exit each take that password in their prompt. Screenshots of
# the dialog, the prompt and the options sheet are kept. Run inside an X
# server.
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
password="Kelvara-Desk-16x"
fresh_work kelvara-run
mkdir -p "$work/primary" "$work/reg" "$work/hl7" "$work/cda"
options_for_run "$work" <<INI
[General]
Version=2
ScreeningIdleTimeout=0
LoginAuthorizeHL7Folder=$work/reg
[ReportPreviewOutputFolders]
Primary=$work/primary
[ReportEMROutputFolders]
Primary=$work/hl7
Secondary=$work/cda
INI
answer_prompt() {
  focus_window "Enter Application Password"
  xdotool type --delay 30 "$password"
  [ -z "${1:-}" ] || shot "$1"
  xdotool key Return
  gone "Enter Application Password"
}

start_cvl
focus_window "Start a New Screening"
xdotool key Escape                      # no guard yet: the wizard closes
gone "Start a New Screening"

focus_window "Corvalis"
xdotool key alt+t                       # the Tools menu
sleep 0.5
xdotool key k                           # Kelvara Settings...
focus_window "^Kelvara Settings$"
xdotool key alt+p
xdotool type --delay 30 "$password"
xdotool key alt+f
xdotool type --delay 30 "$password"
xdotool key Tab space                   # Reset Other Settings
xdotool key alt+p
shot cvl-kelvara-settings
xdotool key Return                      # OK
gone "^Kelvara Settings$"
for key in PasswordToChangeOptions PasswordToExit PasswordToExitScreeningWizard PasswordToViewOutput; do
  grep -q "^$key=1" "$ini" || { echo "$key is not on"; exit 1; }
done
grep -q '^ApplicationPassword=\$argon2id\$' "$ini" || { echo "no hashed password saved"; exit 1; }

# The station again, from the options file just saved.
kill "$pid"
wait "$pid" 2>/dev/null || true
start_cvl
focus_window "Start a New Screening"
xdotool key Escape                      # leaving the wizard asks the password
answer_prompt
gone "Start a New Screening"

focus_window "Corvalis"
xdotool key alt+t
sleep 0.5
xdotool key o                           # Options...
answer_prompt cvl-kelvara-password
options_sheet_drawn cvl-kelvara-options
xdotool key Escape                      # Cancel
gone "^Options$"

focus_window "Corvalis"
xdotool key alt+f
sleep 0.5
xdotool key x                           # Exit asks the password too
answer_prompt
wait_for_exit
echo "a 16-character Kelvara password opens Tools > Options: $out/cvl-kelvara-options.png"
