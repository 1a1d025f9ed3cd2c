# The real program's hover on the main window: a small button grows for a pointer that comes
# near it (over the window's background, not over the button) and shrinks back once the
# pointer has gone far away, on the toolbar and on a tool panel, whose own hover timer runs
# only while the pointer is near; bare and under openbox with a compositor.
source "$(dirname "$0")/lib.sh"

geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# around X Y FILE: the screen's 40 x 40 pixels around a point
around() { xwd -root -silent | xwdtopnm 2>/dev/null | pamcut -left $(($1 - 20)) -top $(($2 - 20)) -width 40 -height 40 >"$3"; }
# until_same X Y FILE / until_differs X Y FILE: waits (a few seconds at most) for the pixels
# around the point to equal the file or to differ from it
until_same() {
  local i
  for ((i = 0; i < 30; i++)); do around "$1" "$2" "$TMP/now.ppm"; cmp -s "$TMP/now.ppm" "$3" && return 0; sleep 0.1; done
  return 1
}
until_differs() {
  local i
  for ((i = 0; i < 30; i++)); do around "$1" "$2" "$TMP/now.ppm"; cmp -s "$TMP/now.ppm" "$3" || return 0; sleep 0.1; done
  return 1
}

# hover NAME DX DY: the small button at client (DX, DY) grows for the pointer 13 pixels below
# its centre and shrinks back when the pointer leaves for the far corner.
hover() {
  local x=$((wx + $2)) y=$((wy + $3))
  xdotool mousemove 5 $((sh - 5))
  sleep 0.3
  around "$x" "$y" "$TMP/rest.ppm"
  xdotool mousemove "$x" $((y + 13))
  until_differs "$x" "$y" "$TMP/rest.ppm" || fail "$mode $1: the button did not grow for the pointer beside it"
  xdotool mousemove 5 $((sh - 5))
  until_same "$x" "$y" "$TMP/rest.ppm" || fail "$mode $1: the button stayed enlarged after the pointer left"
  echo "ok $mode $1"
}

run() {
  mode="$1"
  start "main_$mode" "$KELVARO"
  local pid=$LAST_PID window
  window="$(find_window "Kelvaro - Edit" 10 | head -n 1)"
  sleep 1
  read -r wx wy _ _ < <(geometry "$window")
  hover "toolbar grid button" 18 73
  hover "panel eye button" 19 194
  kill -TERM "$pid"
  wait "$pid" || fail "$mode: the program ended with exit code $?"
}

sh="$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[2] }')"
run bare
start openbox openbox --sm-disable
start picom picom --backend xrender --config /dev/null
wait_for_window_manager
run wm
