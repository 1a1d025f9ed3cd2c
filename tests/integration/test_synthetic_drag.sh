# The automatic drag reaches another program's window under the stencil: a press at the
# rectangle's top-left corner, moves with the button held and a release at its bottom-right
# corner. The magnifier and the main window step aside and come back, and the pointer ends
# where it was.
source "$(dirname "$0")/lib.sh"

start target "$PROBE_DRAG" target
wait_for_line target "ready"
find_window "Probe drag target" >/dev/null
"$PROBE_DRAG" warp 900 700
loc="$(xdotool getmouselocation --shell)"
grep -qx "X=900" <<<"$loc" || fail "the pointer could not be placed: $loc"
sleep 0.2

# The stencil from (150, 160) to (420.4, 349.6): its corners round to whole pixels.
start drag "$PROBE_DRAG" drag 150 160 420.4 349.6
wait_for_line drag "done" 15
expect_drag target 150 160 420 350

grep -qx "cursor 900 700" "$TMP/drag.out" || fail "pointer not back: $(cat "$TMP/drag.out")"
loc="$(xdotool getmouselocation --shell)"
grep -qx "X=900" <<<"$loc" && grep -qx "Y=700" <<<"$loc" || fail "pointer on the server: $loc"
grep -qx "lens visible 1" "$TMP/drag.out" || fail "the magnifier did not come back"
grep -qx "main at 700" "$TMP/drag.out" || fail "the main window did not come back: $(cat "$TMP/drag.out")"
[ "$(grep -c '^lens [01]$' "$TMP/drag.out")" = 2 ] || fail "the magnifier was not hidden and shown once"
! grep -q "frame changed" "$TMP/drag.out" || fail "a hidden frame window was touched"
echo "ok"
