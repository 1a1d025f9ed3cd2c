# The real program and its real file dialogs: a set saved with Save As, changed, loaded back
# after the question (answered No), changed again and kept by answering Yes at closing; then
# the autosave brings the set back at the next start and the one after.
source "$(dirname "$0")/lib.sh"

autosave="$XDG_CONFIG_HOME/Kelvaro/Kelvaro Tools.ini"
mine="$TMP/sets/mine"
mkdir -p "$TMP/sets"

geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# click WINDOW X Y: a click at client pixels of the window
click() {
  local x y
  read -r x y _ _ < <(geometry "$1")
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
}
height() { geometry "$1" | cut -d' ' -f4; }
# wait_height WINDOW HEIGHT: the window fitted to its panels reaches that height
wait_height() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(height "$1")" -eq "$2" ] && return 0
    sleep 0.1
  done
  fail "the window is $(height "$1") pixels high, not $2"
}
# answer TITLE KEYS...: the keys typed into the dialog of that title once it shows
answer() {
  local title="$1" dialog
  shift
  dialog="$(find_window "$title" 10 | head -n 1)"
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
  sleep 0.3
  xdotool "$@"
}
# tools FILE: the number of tool sections in the file
tools() { grep -ac '^\[Tool [0-9]*\]' "$1" || true; }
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
# The buttons' middles in the window's client area.
ADD_STENCIL=(42 46) LOAD=(201 46) SAVE_AS=(261 46)

start main "$KELVARO"
pid=$LAST_PID
window="$(find_window "Kelvaro - Edit" 10 | head -n 1)"
sleep 0.5
two=$(height "$window")

# Save As through the real dialog: the name gets its extension.
click "$window" "${SAVE_AS[@]}"
answer "Save Tools As" type --delay 20 "$mine"
xdotool key Return
for ((i = 0; i < 50; i++)); do [ -f "$mine.KV" ] && break; sleep 0.1; done
[ -f "$mine.KV" ] || fail "Save As wrote no file"
[ "$(tools "$mine.KV")" -eq 2 ] || fail "the saved file holds $(tools "$mine.KV") tools, not 2"

# A third tool; Load asks first (No), then the saved set of two comes back.
click "$window" "${ADD_STENCIL[@]}"
for ((i = 0; i < 50; i++)); do [ "$(height "$window")" -ne "$two" ] && break; sleep 0.1; done
three=$(height "$window")
[ "$three" -gt "$two" ] || fail "no tool was added"
click "$window" "${LOAD[@]}"
answer "Kelvaro" key alt+n
answer "Load Tools" type --delay 20 "$mine.KV"
xdotool key Return
wait_height "$window" "$two"

# Changed again; closing asks, Yes saves into the loaded file and the program ends.
click "$window" "${ADD_STENCIL[@]}"
wait_height "$window" "$three"
"$XCLOSE" "$window"
answer "Kelvaro" key alt+y
wait_exit "$pid"
[ "$(tools "$mine.KV")" -eq 3 ] || fail "Yes at closing left $(tools "$mine.KV") tools in the file"
[ "$(tools "$autosave")" -eq 3 ] || fail "the autosave holds $(tools "$autosave") tools, not 3"

# Two more runs: the autosave brings the three tools back, and closing asks nothing.
for run in 2 3; do
  start "run$run" "$KELVARO"
  pid=$LAST_PID
  window="$(find_window "Kelvaro - Edit" 10 | head -n 1)"
  wait_height "$window" "$three"
  "$XCLOSE" "$window"
  wait_exit "$pid"
  [ "$(tools "$autosave")" -eq 3 ] || fail "run $run left $(tools "$autosave") tools in the autosave"
done
echo "ok"
