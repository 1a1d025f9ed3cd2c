# The real program under openbox with picom, with another program's window under the stencil's
# top-left corner: ten times in a row the stencil panel's mouse-action button plays a drag that
# the other program sees pressed at the stencil's top-left corner and released at its
# bottom-right corner, and the pointer comes back to the button. (Bare: test_panel_mouse_action.)
source "$(dirname "$0")/lib.sh"

last() { grep "^$2" "$TMP/$1.out" | tail -n 1; }

start openbox openbox --sm-disable
wait_for_window_manager
start picom picom

start main "$PROBE_PROGRAM"
wait_for_line main ready 15
read -r _ x1 y1 x2 y2 < <(last main "stencil ")
read -r _ _ bx by < <(last main "button mouseaction ")
read -r _ _ ex ey < <(last main "button edit ")
start target "$PROBE_DRAG" target-at $((x1 - 10)) $((y1 - 10))
wait_for_line target ready
find_window "Probe drag other" >/dev/null
sleep 0.3

for ((run = 1; run <= 10; run++)); do
  if [ "$run" -gt 1 ]; then
    # Back to Edit mode, where the panel shows its button again.
    xdotool mousemove "$ex" "$ey"
    sleep 0.2
    xdotool click 1
    for ((i = 0; i < 30; i++)); do [ "$(last main "mode ")" = "mode 0" ] && break; sleep 0.1; done
    [ "$(last main "mode ")" = "mode 0" ] || fail "run $run: not back in Edit mode"
    sleep 0.3
  fi
  releases=$(grep -c '^release' "$TMP/target.out" || true)
  xdotool mousemove "$bx" "$by"
  sleep 0.2
  xdotool click 1
  for ((i = 0; i < 30; i++)); do
    [ "$(grep -c '^release' "$TMP/target.out" || true)" -gt "$releases" ] && break
    sleep 0.1
  done
  [ "$(grep -c '^release' "$TMP/target.out" || true)" -eq $((releases + 1)) ] ||
    fail "run $run: $(( $(grep -c "^release" "$TMP/target.out" || true) - releases )) releases reached the other program: $(tail -n 5 "$TMP/target.out" | tr "\n" " ") / $(tail -n 4 "$TMP/main.out" | tr "\n" " ") active $(xprop -root _NET_ACTIVE_WINDOW)"
  press="$(grep '^press' "$TMP/target.out" | tail -n 1)"
  release="$(grep '^release' "$TMP/target.out" | tail -n 1)"
  [ "$press" = "press $x1 $y1" ] || fail "run $run: pressed at '${press#press }', not at the top-left corner $x1 $y1"
  [ "$release" = "release $x2 $y2" ] || fail "run $run: released at '${release#release }', not at the bottom-right corner $x2 $y2"
  [ "$(grep -c '^press' "$TMP/target.out")" -eq "$run" ] || fail "run $run: $(grep -c '^press' "$TMP/target.out") presses in all"
  for ((i = 0; i < 30; i++)); do [ "$(last main "mode ")" = "mode 1" ] && break; sleep 0.1; done
  [ "$(last main "mode ")" = "mode 1" ] || fail "run $run: not in Template mode after the drag"
  loc="$(xdotool getmouselocation --shell)"
  grep -qx "X=$bx" <<<"$loc" && grep -qx "Y=$by" <<<"$loc" || fail "run $run: the pointer is not back on the button: $loc"
done
echo "ok: 10 drags"
