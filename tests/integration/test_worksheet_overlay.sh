# The worksheet on a real X server, bare and under openbox with picom: in Template mode clicks
# pass through the keyed background to the window below, which shows through it, while the
# grid and the stencil stay drawn; in Edit mode the worksheet takes the click; the frame
# window's inside is a hole; a maximised worksheet covers the work area; under the compositor
# a half-transparent worksheet blends with the window below; the window-manager hints; the
# screen shows the worksheet and the frame window's ring pixel for pixel as they compose them,
# shown, moved and resized.
# With KELVARO_SHOTS set to a folder, a screenshot of every case is kept there to look at.
source "$(dirname "$0")/lib.sh"

P="$PROBE_WORKSHEET"
BELOW=f08020  # the probe's window below the worksheet

# run NAME MODE: starts the probe and reads the worksheet's and the frame's rectangles.
run() {
  start "$1" "$P" run "$2"
  wait_for_line "$1" ready
  sleep "${SETTLE:-0.3}"
  read -r _ WL WT WR WB < <(grep '^worksheet ' "$TMP/$1.out")
  read -r _ FL FT FR FB < <(grep '^frame ' "$TMP/$1.out")
  if [ -n "${KELVARO_SHOTS:-}" ]; then
    mkdir -p "$KELVARO_SHOTS"
    "$P" shot "$KELVARO_SHOTS/$1.png"
  fi
}
stop() {
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
}
pixel() { "$P" pixel "$1" "$2"; }
expect_pixel() {
  local got
  got="$(pixel "$2" "$3")"
  [ "$got" = "$4" ] || fail "$1: pixel $2,$3 is $got, expected $4"
}
click() {
  xdotool mousemove "$2" "$3"
  sleep 0.1
  xdotool click 1
  local i
  for ((i = 0; i < 30; i++)); do
    grep -q "^press .* $2 $3\$" "$TMP/$1.out" && break
    sleep 0.1
  done
  grep "^press .* $2 $3\$" "$TMP/$1.out" | head -n 1 | cut -d' ' -f2
}

# Half-way between grid lines and away from the stencil's lines.
background_point() { echo $((WL + 25)) $((WT + 275)); }

check_template() {
  local name="$1"
  run "$name" template
  read -r x y < <(background_point)
  expect_pixel "$name keyed background" "$x" "$y" "$BELOW"
  expect_pixel "$name grid line" $((WL + 50)) "$y" 7d7d7d
  expect_pixel "$name stencil line" $((WL + 61)) $((WT + 130)) 000000
  [ "$(click "$name" "$x" "$y")" = below ] || fail "$name: the click did not reach the window below: $(cat "$TMP/$name.out")"
  stop
}

# --- bare X server ---
check_template template-bare

run edit-bare edit
read -r x y < <(background_point)
expect_pixel edit-bare "$x" "$y" ffffff
[ "$(click edit-bare "$x" "$y")" = worksheet ] || fail "Edit mode: the worksheet did not take the click"
stop

run frame-bare hole
cx=$(((FL + FR) / 2))
cy=$(((FT + FB) / 2))
expect_pixel "frame hole" "$cx" "$cy" "$BELOW"
expect_pixel "frame caption" $((FL + 200)) $((FT + 12)) 0a246a
expect_pixel "frame left border" $((FL + 3)) "$cy" d4d0c8
expect_pixel "frame bottom border" "$cx" $((FB - 3)) d4d0c8
[ "$(click frame-bare "$cx" "$cy")" = below ] || fail "the frame window's hole did not pass the click"
stop

run max-bare max
[ "$WL $WT $WR $WB" = "0 0 1280 1024" ] || fail "maximised worksheet at $WL $WT $WR $WB"
stop

# cross_hair NAME EXPECTED: the two lines follow the pointer over the worksheet.
cross_hair() {
  run "$1" cross
  xdotool mousemove $((WL + 125)) $((WT + 175))
  sleep 0.8
  expect_pixel "$1 vertical line" $((WL + 125)) $((WT + 25)) "$2"
  expect_pixel "$1 horizontal line" $((WL + 275)) $((WT + 175)) "$2"
  expect_pixel "$1 beside the line" $((WL + 126)) $((WT + 25)) ffffff
  [ -n "${KELVARO_SHOTS:-}" ] && "$P" shot "$KELVARO_SHOTS/$1.png"
  stop
}
cross_hair cross-bare 000000  # no compositor: the lines are opaque

# compare NAME: the whole worksheet and the frame's ring on the screen, shown, moved, resized.
compare() {
  local step i
  run "$1" compare
  for step in shown moved resized; do
    for ((i = 0; i < 100; i++)); do
      grep -q "^\(same\|differs\) $step" "$TMP/$1.out" && break
      sleep 0.1
    done
    grep -qx "same $step" "$TMP/$1.out" ||
      fail "$1: the screen is not what the forms compose: $(grep "$step" "$TMP/$1.out" || echo "no answer for $step")"
  done
  stop
}
compare compare-bare

# --- openbox and picom ---
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender --no-fading-openclose
# The compositor takes a moment to redirect the screen, longer on a busy machine.
sleep 1.5
SETTLE=1.5

check_template template-wm

run blend-wm blend
read -r x y < <(background_point)
got="$(pixel "$x" "$y")"
# Half of white over the window below: each channel half-way, give or take one step.
want=(248 192 144)
for c in 0 1 2; do
  v=$((16#${got:$((2 * c)):2}))
  d=$((v - want[c]))
  [ "${d#-}" -le 2 ] || fail "no blend at $x,$y: $got"
done
# The window-manager hints of the frame window and of the worksheet: above, no taskbar entry.
for id in $(xdotool search --onlyvisible --pid "$LAST_PID"); do
  name="$(xprop -id "$id" WM_NAME 2>/dev/null)"
  case "$name" in *'"Probe below"'*) continue ;; esac
  state="$(xprop -id "$id" _NET_WM_STATE)"
  case "$state" in *ABOVE*SKIP_TASKBAR*|*SKIP_TASKBAR*ABOVE*) ;; *) fail "window $id ($name): $state" ;; esac
done
stop

run frame-wm hole
cx=$(((FL + FR) / 2))
cy=$(((FT + FB) / 2))
expect_pixel "frame hole under the compositor" "$cx" "$cy" "$BELOW"
expect_pixel "frame caption under the compositor" $((FL + 200)) $((FT + 12)) 0a246a
expect_pixel "frame left border under the compositor" $((FL + 3)) "$cy" d4d0c8
[ "$(click frame-wm "$cx" "$cy")" = below ] || fail "the frame window's hole did not pass the click under openbox"
stop

run edit-wm edit
stop
cross_hair cross-wm ababab  # black at 84/255 over white
compare compare-wm
run max-wm max
stop
echo "ok"
