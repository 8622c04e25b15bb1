#!/usr/bin/env bash
# Tools > Options on the real CVL behind the options password: the wizard
# that starts by itself is cancelled, the Tools menu is opened from the
# keyboard, the application password typed into its prompt, and the
# options sheet shown; screenshots of the prompt and the sheet are kept.
# Cancel then leaves the options file as it was. Run inside an X server.
set -euo pipefail
cvl="$1"
out="$2"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb
ini="$(dirname "$cvl")/CVL.INI"
work="$out/options-run"
rm -rf "$work"
mkdir -p "$work/primary"
saved=""
if [ -f "$ini" ]; then
  saved="$work/CVL.INI.saved"
  cp "$ini" "$saved"
fi
# A password in the clear is hashed when the program reads the file.
cat >"$ini" <<INI
[General]
Version=2
PasswordToChangeOptions=1
ApplicationPassword=Opt1ons
ScreeningIdleTimeout=0
[ReportPreviewOutputFolders]
Primary=$work/primary
INI
"$cvl" &
pid=$!
cleanup() {
  kill "$pid" 2>/dev/null || true
  if [ -n "$saved" ]; then cp "$saved" "$ini"; else rm -f "$ini"; fi
}
trap cleanup EXIT

shot() { import -window root "$out/$1"; }
# Waits (up to a minute) for a visible window whose title matches and gives
# it the keyboard.
focus_window() {
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
    win=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    if [ -n "$win" ]; then
      xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
      xdotool mousemove --window "$win" 5 5
      sleep 0.5
      return 0
    fi
    sleep 0.5
  done
  echo "no window \"$1\""; exit 1
}

focus_window "Start a New Screening"
xdotool key Escape                      # the wizard closes
sleep 1
if xdotool search --onlyvisible --name "Start a New Screening" >/dev/null 2>&1; then
  echo "the wizard stayed open"; exit 1
fi
hashed=$(grep -c '^ApplicationPassword=\$argon2id\$' "$ini" || true)
[ "$hashed" = 1 ] || { echo "the password was not hashed in the options file"; exit 1; }
before=$(sha256sum "$ini")

focus_window "Corvalis"
xdotool key alt+t                       # the Tools menu
sleep 0.5
xdotool key o                           # Options...
focus_window "Enter Application Password"
xdotool type --delay 30 "Opt1ons"
shot cvl-options-password.png
xdotool key Return
focus_window "^Options$"
sleep 1
shot cvl-options-sheet.png
colours=$(convert "$out/cvl-options-sheet.png" -format %k info:)
[ "$colours" -gt 20 ] || { echo "the sheet did not draw"; exit 1; }
xdotool key Escape                      # Cancel
sleep 1
if xdotool search --onlyvisible --name "^Options$" >/dev/null 2>&1; then
  echo "the sheet stayed open"; exit 1
fi
[ "$(sha256sum "$ini")" = "$before" ] || { echo "Cancel changed the options file"; exit 1; }
echo "options sheet shown behind the password: $out/cvl-options-sheet.png"
