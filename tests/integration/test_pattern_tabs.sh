# The pattern dialog of the real program, on a bare X server and under openbox with picom:
# a button shows its hover outline only while the pointer is over it, and after a tab switch
# no tab keeps an outline once the pointer has left it (the keyboard stays with the picker).
source "$(dirname "$0")/lib.sh"

# outlines NAME: the last line the probe wrote about outlined buttons.
outlines() { grep '^outlined ' "$TMP/$1.out" | tail -n 1; }

# expect_outlines NAME LINE: waits (bounded) until the probe reports LINE.
expect_outlines() {
  local i
  for ((i = 0; i < 30; i++)); do
    [ "$(outlines "$1")" = "outlined $2" ] && return 0
    sleep 0.1
  done
  fail "$1: expected 'outlined $2', the probe says '$(outlines "$1")': $(grep -v '^tab' "$TMP/$1.out")"
}

tabs() {
  rm -rf "$XDG_CONFIG_HOME/Kelvaro"
  start "$1" "$PROBE_PATTERNS"
  wait_for_line "$1" open 20
  local tx ty sx sy ox oy
  read -r _ _ tx ty < <(grep '^tab 2 ' "$TMP/$1.out")
  read -r _ _ sx sy < <(grep '^tab 3 ' "$TMP/$1.out")
  read -r _ ox oy < <(grep '^ok ' "$TMP/$1.out")
  xdotool mousemove "$tx" "$ty"
  expect_outlines "$1" "1 tab2+hover"
  xdotool click 1
  sleep 0.2
  xdotool mousemove "$sx" "$sy"
  expect_outlines "$1" "1 tab3+hover"
  xdotool click 1
  sleep 0.2
  xdotool mousemove "$ox" "$oy"
  expect_outlines "$1" "1 ok+hover"
  xdotool mousemove 5 5
  expect_outlines "$1" "0"
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
}

tabs bare
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender
tabs wm
echo "ok"
