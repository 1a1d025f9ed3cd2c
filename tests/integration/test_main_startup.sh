# The real program from an empty home folder: the main window opens 80 pixels from the right
# edge of the screen in Edit mode, F2, F3 and F4 switch the mode (the caption tells), closing
# writes the settings file, a second copy opens 20 pixels right and down of the first, and
# SIGTERM ends the program after it wrote the autosave and the settings file. With
# MAIN_SCREENSHOT_DIR set, pictures of the main window in each mode go there.
source "$(dirname "$0")/lib.sh"

settings="$XDG_CONFIG_HOME/Kelvaro/Kelvaro.ini"
autosave="$XDG_CONFIG_HOME/Kelvaro/Kelvaro Tools.ini"
shots="${MAIN_SCREENSHOT_DIR:-}"
screen_width="$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[1] }')"

# geometry WINDOW: prints "x y width height" of the window on the screen
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# key WINDOW KEY: the key pressed while the window has the focus
key() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  xdotool key "$2"
}
shot() {
  [ -n "$shots" ] || return 0
  mkdir -p "$shots"
  sleep 0.3
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$shots/$2.png"
}
# wait_exit PID: waits for the process to end and checks its exit code
wait_exit() {
  local i status=0
  for ((i = 0; i < 100; i++)); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "the program did not end"
  wait "$1" || status=$?
  [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}
option() { grep -a "^$1=" "$settings" | tr -d '\r' | cut -d= -f2 | tr -d ' '; }

run_modes() {
  local lang="$1" edit="$2" template="$3" pause="$4"
  start main "$KELVARO"
  local pid=$LAST_PID
  local window
  window="$(find_window "Kelvaro - $edit" 10 | head -n 1)"
  read -r x y w h < <(geometry "$window")
  [ $((x + w)) -eq $((screen_width - 80)) ] || fail "right edge at $((x + w)), not $((screen_width - 80))"
  local full=$h
  shot "$window" "main-$lang-edit"
  if [ "$lang" = en ]; then
    # The design-time stencil and measurement tool lie on the worksheet: more colours than its
    # background show there.
    local sheet
    sheet="$(for id in $(find_window "Kelvaro Worksheet" 5); do
      read -r sx sy sw sh < <(geometry "$id"); echo "$((sw * sh)) $sx $sy $sw $sh"
    done | sort -n | head -n 1 | cut -d' ' -f2-)"
    read -r sx sy sw sh <<<"$sheet"
    sleep 0.3
    xwd -root -silent | xwdtopnm 2>/dev/null >"$TMP/root.ppm"
    local colours
    colours="$(pamcut -left "$sx" -top "$sy" -width "$sw" -height "$sh" "$TMP/root.ppm" | ppmhist -noheader | wc -l)"
    [ "$colours" -ge 3 ] || fail "the worksheet shows $colours colours: no design-time tools"
    [ -z "$shots" ] || pnmtopng "$TMP/root.ppm" >"$shots/screen-en-edit.png"
  fi
  key "$window" F4
  find_window "Kelvaro - $template" 5 >/dev/null
  read -r _ _ _ h < <(geometry "$window")
  [ "$h" -lt "$full" ] || fail "Template mode did not collapse the window ($h of $full)"
  shot "$window" "main-$lang-template"
  key "$window" F3
  find_window "Kelvaro - $pause" 5 >/dev/null
  shot "$window" "main-$lang-pause"
  key "$window" F2
  find_window "Kelvaro - $edit" 5 >/dev/null
  read -r _ _ _ h < <(geometry "$window")
  [ "$h" -eq "$full" ] || fail "Edit mode came back $h pixels high, not $full"
  "$XCLOSE" "$window"
  wait_exit "$pid"
}

run_modes en Edit Template Pause
[ -f "$settings" ] || fail "closing wrote no settings file"
[ "$(option Mode)" = 0 ] || fail "Mode=$(option Mode) after closing in Edit mode"
head -n 1 "$settings" | grep -q '^\[General\]' || fail "the file does not start with [General]"

# German from the file, whatever the locale.
sed -i 's/^Language=.*/Language=1031\r/' "$settings"
run_modes de Bearbeiten Vorlage Pause
sed -i 's/^Language=.*/Language= 9\r/' "$settings"

# A second copy opens 20 pixels right and down of the first one's place and stores it.
start first "$KELVARO"
first_pid=$LAST_PID
first="$(find_window "Kelvaro - Edit" 10 | head -n 1)"
read -r x1 y1 _ _ < <(geometry "$first")
start second "$KELVARO"
second_pid=$LAST_PID
for ((i = 0; i < 100; i++)); do
  [ "$(xdotool search --onlyvisible --name '^Kelvaro - Edit$' | wc -l)" -ge 2 ] && break
  sleep 0.1
done
second="$(xdotool search --onlyvisible --name '^Kelvaro - Edit$' | grep -vx "$first" | head -n 1)"
[ -n "$second" ] || fail "the second copy showed no window"
read -r x2 y2 _ _ < <(geometry "$second")
[ $((x2 - x1)) -eq 20 ] && [ $((y2 - y1)) -eq 20 ] ||
  fail "second copy at ($x2, $y2), the first at ($x1, $y1)"

# SIGTERM: the same shutdown as the task manager's close, without a question.
rm -f "$settings" "$autosave"
kill -TERM "$second_pid"
wait_exit "$second_pid"
[ -f "$settings" ] || fail "SIGTERM wrote no settings file"
[ -f "$autosave" ] || fail "SIGTERM wrote no autosave file"
grep -aq '^\[FormSettings\]' "$settings" || fail "no main-window placement after SIGTERM"
kill -HUP "$first_pid"
wait_exit "$first_pid"
echo "ok"
