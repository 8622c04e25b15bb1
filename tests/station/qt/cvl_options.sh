#!/usr/bin/env bash
# Tools > Options on the real CVL behind the options password: the wizard
# that starts by itself is cancelled, the Tools menu is opened from the
# keyboard, the application password typed into its prompt, and the
# options sheet shown; screenshots of the prompt and the sheet are kept.
# Cancel then leaves the options file as it was. Run inside an X server.
set -euo pipefail
cvl="$1"
out="$2"
source "$(dirname "$0")/cvl_screen.sh"
fresh_work options-run
mkdir -p "$work/primary"
# A password in the clear is hashed when the program reads the file.
options_for_run "$work" <<INI
[General]
Version=2
PasswordToChangeOptions=1
ApplicationPassword=Opt1ons
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$work/primary
INI
start_cvl

focus_window "Start a New Screening"
xdotool key Escape                      # the wizard closes
gone "Start a New Screening"
hashed=$(grep -c '^ApplicationPassword=\$argon2id\$' "$ini" || true)
[ "$hashed" = 1 ] || { echo "the password was not hashed in the options file"; exit 1; }
before=$(sha256sum "$ini")

focus_window "Corvalis"
xdotool key alt+t                       # the Tools menu
sleep 0.5
xdotool key o                           # Options...
focus_window "Enter Application Password"
xdotool type --delay 30 "Opt1ons"
shot cvl-options-password
xdotool key Return
options_sheet_drawn cvl-options-sheet
xdotool key Escape                      # Cancel
gone "^Options$"
[ "$(sha256sum "$ini")" = "$before" ] || { echo "Cancel changed the options file"; exit 1; }
echo "options sheet shown behind the password: $out/cvl-options-sheet.png"
