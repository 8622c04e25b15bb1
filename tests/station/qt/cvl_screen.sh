# Sourced by the scripts that drive the real CVL under Xvfb. What is on the
# screen is read from the window titles through xdotool: the question screen
# is the window "Please answer the following question", a message box is a
# second window titled like the main window. Expects $cvl (the program) and
# $out (the screenshot folder); $pid is the program started.

# The program draws on the X server the script runs in, whatever platform
# the calling shell picked.
export QT_QPA_PLATFORM=xcb
mkdir -p "$out"

# A fresh work folder below the screenshots: $work.
fresh_work() {
  work="$out/$1"
  rm -rf "$work"
  mkdir -p "$work"
}

# The options file lies beside the program: options_for_run keeps the one
# there in the work folder ($1) and writes standard input in its place;
# restore_options puts the kept one back.
options_for_run() {
  ini="$(dirname "$cvl")/CVL.INI"
  saved=""
  if [ -f "$ini" ]; then
    saved="$1/CVL.INI.saved"
    cp "$ini" "$saved"
  fi
  cat >"$ini"
}
restore_options() {
  [ -n "${ini:-}" ] || return 0
  if [ -n "$saved" ]; then cp "$saved" "$ini"; else rm -f "$ini"; fi
}

# When the script ends, the program (if still running) and the window
# manager (if one was started) are stopped and the options file put back.
stop_cvl() {
  [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
  [ -z "${wm_pid:-}" ] || kill "$wm_pid" 2>/dev/null || true
  restore_options
}

# Starts openbox on the X server and waits (up to twenty seconds) until it
# manages the screen: from then on a window that comes up, or is clicked,
# takes the keyboard as on a desktop, and the helpers that hand a window
# the keyboard (focus, confirm) are not needed.
start_window_manager() {
  openbox >"$out/openbox.log" 2>&1 &
  wm_pid=$!
  trap stop_cvl EXIT
  for _ in $(seq 1 80); do
    obxprop --root 2>/dev/null | grep -q '^_NET_SUPPORTING_WM_CHECK' && return 0
    sleep 0.25
  done
  echo "openbox did not start (log: $out/openbox.log)"
  exit 1
}

# Starts the program with the given arguments.
start_cvl() {
  "$cvl" "$@" &
  pid=$!
  trap stop_cvl EXIT
}

# Starts the program on the sample patient (given on standard input, the
# wizard off), with any further arguments given.
start_patient() {
  printf 'fn=Robin\nln=Ash\ng=male\ndob=1/1/1980\n' |
    "$cvl" /wizardoff 1 "$@" /patientfile - /complaint1 headache &
  pid=$!
  trap stop_cvl EXIT
}

# The sample patient's screening, the program ending after the closing page.
start_screening() { start_patient /autoexit 1; }

# Waits up to ten seconds for the program to end by itself.
wait_for_exit() {
  for _ in $(seq 1 40); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.25
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "CVL did not end"
    exit 1
  fi
}

# The visible windows whose title matches a regular expression, one a line.
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
count_windows() { windows "$1" | grep -c . || true; }
window() { windows "$1" | head -1; }
shot() { import -window root "$out/$1.png"; }

# Waits up to a minute (a loaded machine or an instrumented build starts
# slowly) for a window whose title matches.
wait_for_window() {
  for _ in $(seq 1 120); do
    kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
    [ -n "$(windows "$1")" ] && return 0
    sleep 0.5
  done
  shot missing-window
  echo "no window \"$1\" (screen: $out/missing-window.png)"
  exit 1
}

# Waits until no window's title matches.
wait_for_no_window() {
  for _ in $(seq 1 120); do
    [ -z "$(windows "$1")" ] && return 0
    sleep 0.5
  done
  echo "the window \"$1\" stays up"
  exit 1
}

# Fails unless the windows whose title matches have closed within a second.
gone() {
  sleep 1
  if [ -n "$(windows "$1")" ]; then
    echo "\"$1\" stayed open"
    exit 1
  fi
}

no_message_box() {
  if [ "$(count_windows '^Corvalis$')" -gt 1 ]; then
    shot message-box
    echo "a message box is up: $out/message-box.png"
    exit 1
  fi
}

# Gives a window the keyboard (there is no window manager to do it).
focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.3
}

# Waits for a window whose title matches and gives it the keyboard and the
# mouse.
focus_window() {
  wait_for_window "$1"
  win=$(windows "$1" | tail -1)
  focus "$win"
  xdotool mousemove --window "$win" 5 5
  sleep 0.5
}

# Waits for the options sheet and fails unless it has drawn, kept in the
# screenshot named.
options_sheet_drawn() {
  focus_window "^Options$"
  sleep 1
  shot "$1"
  [ "$(convert "$out/$1.png" -format %k info:)" -gt 20 ] || { echo "the sheet did not draw"; exit 1; }
}

# Waits (up to a minute) until the wizard has closed and the page behind it
# has drawn, kept in the screenshot named.
wait_for_drawn_page() {
  for _ in $(seq 1 120); do
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || { echo "CVL ended early"; exit 1; }
    if [ -z "$(windows "Start a New Screening")" ]; then
      sleep 1
      shot "$1"
      [ "$(convert "$out/$1.png" -format %k info:)" -gt 40 ] && return 0
    fi
  done
  echo "no question page on the screen"
  exit 1
}

# Types the wizard's patient page as a patient does, from the first name,
# which has the keyboard when the page comes up: Robin Ash, born 1/1/1980,
# male.
type_patient_page() {
  xdotool type --delay 30 "Robin"
  xdotool key Tab Tab
  xdotool type --delay 30 "Ash"
  xdotool key Tab
  xdotool type --delay 30 "1"
  xdotool key Tab
  xdotool type --delay 30 "1"
  xdotool key Tab
  xdotool type --delay 30 "1980"
  xdotool key Tab                      # to the gender buttons
  xdotool key m                        # bare M: Male
}

# On the wizard's complaint page, whose field has the keyboard: types the
# complaint, Next to the settings page, Finish, and waits for the first
# question. $1 and $2 name the screenshots of the two pages.
complaint_to_first_question() {
  xdotool type --delay 30 "headache"
  shot "$1"
  xdotool key Return                   # Next: the settings page
  sleep 1
  shot "$2"
  xdotool key Return                   # Finish: the interview starts
  wait_for_no_window '^Start a New Screening$'
  wait_for_window "$QUESTION_TITLE"
}

# Without a window manager a dialog gets the keyboard when it is clicked:
# click its top-left text, then press Return for its default button.
confirm() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + 40)) $((Y + 12)) click 1
  sleep 0.2
  xdotool key Return
}

# Clicks a window at a point inside it.
click_in() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

# The question screen's first answer button, by its place in the window.
QUESTION_TITLE='^Please answer the following question$'
answer_first() {
  local q
  q=$(windows "$QUESTION_TITLE" | head -1)
  [ -n "$q" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$q")"
  xdotool mousemove $((X + WIDTH * 60 / 100 + 12 + 40)) $((Y + 12 + 20)) click 1
}
