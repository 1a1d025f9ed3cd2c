# A form keyed on its back colour, bare and under a compositor that starts and stops while
# it runs: the root picture shows its red square where the scene has it and the key colour
# nowhere, and a click on a key pixel reaches the form below.
source "$(dirname "$0")/lib.sh"

shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pamdepth 255 >"$TMP/shot.ppm"; }
pixel() { pamcut -left "$1" -top "$2" -width 1 -height 1 "$TMP/shot.ppm" | pamtopnm -plain | tail -1 | xargs; }

# check SQUARE_X SQUARE_Y WHAT: the keyed form is at 300,200; its square is 60 x 60
check() {
  local x=$((300 + $1)) y=$((200 + $2)) i
  for ((i = 0; i < 20; i++)); do
    shot
    [ "$(pixel $((x + 30)) $((y + 30)))" = "255 0 0" ] && break
    sleep 0.1
  done
  [ "$(pixel $((x + 30)) $((y + 30)))" = "255 0 0" ] || fail "$3: no square at $1,$2"
  [ "$(pixel $((x + 1)) $((y + 1)))" = "255 0 0" ] || fail "$3: square cut at $1,$2"
  if ppmhist -noheader "$TMP/shot.ppm" | awk '$1 == 255 && $2 == 0 && $3 == 255 { found = 1 } END { exit !found }'; then
    fail "$3: the key colour shows on the screen"
  fi
}

mkfifo "$TMP/cmd"
start key bash -c 'exec "$0" key <"$1"' "$PROBE_WINDOWS" "$TMP/cmd"
exec 3>"$TMP/cmd"
wait_for_line key "alpha 0"
find_window "Probe keyed" >/dev/null
check 20 20 "bare"
echo "move 80 40" >&3
wait_for_line key moved
check 80 40 "bare, moved"
[ "$(pixel 340 240)" != "255 0 0" ] || fail "bare: the square stayed at its old place too"
# A key pixel of the keyed form over the form below.
xdotool mousemove 330 400 click 1
wait_for_line key "press below"

start picom picom --backend xrender --config /dev/null
wait_for_line key "alpha 1"
echo "move 150 100" >&3
[ "$(count_lines key moved)" -eq 2 ] || wait_for_line key moved
sleep 0.3
check 150 100 "composited"
[ "$(pixel 410 270)" != "255 0 0" ] || fail "composited: the square stayed at its old place too"
xdotool mousemove 330 420 click 1
for ((i = 0; i < 20 && $(count_lines key "press below") < 2; i++)); do sleep 0.1; done
[ "$(count_lines key "press below")" -eq 2 ] || fail "composited: a click on a key pixel did not reach the form below"
xdotool mousemove 480 330 click 1
wait_for_line key "press keyed"

kill "$LAST_PID"
wait "$LAST_PID" 2>/dev/null || true
for ((i = 0; i < 30 && $(count_lines key "alpha 0") < 2; i++)); do sleep 0.1; done
[ "$(count_lines key "alpha 0")" -eq 2 ] || fail "the compositor's end was not seen"
echo "move 20 150" >&3
for ((i = 0; i < 20 && $(count_lines key moved) < 3; i++)); do sleep 0.1; done
check 20 150 "compositor gone"

# A window region instead of the key: the inside of a ring is a hole for the eye and the
# mouse, the ring itself takes clicks.
echo ring >&3
wait_for_line key ringed
id="$(find_window "Probe keyed")"
for ((i = 0; i < 20; i++)); do
  xwininfo -id "$id" -shape | grep -q "Window shape extents:  400x300+0+0" && break
  sleep 0.1
done
xwininfo -id "$id" -shape | grep -q "Window shape extents:  400x300+0+0" ||
  fail "the ring is not the window's shape: $(xwininfo -id "$id" -shape | grep extents)"
xdotool mousemove 330 370 click 1  # inside the ring, over the square's place
for ((i = 0; i < 20 && $(count_lines key "press below") < 3; i++)); do sleep 0.1; done
[ "$(count_lines key "press below")" -eq 3 ] || fail "a click in the ring's hole did not reach the form below"
xdotool mousemove 310 210 click 1  # on the ring
for ((i = 0; i < 20 && $(count_lines key "press keyed") < 2; i++)); do sleep 0.1; done
[ "$(count_lines key "press keyed")" -eq 2 ] || fail "a click on the ring did not reach the ringed form"
echo ok
