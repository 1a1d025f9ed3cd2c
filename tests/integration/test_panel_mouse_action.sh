# The real program: the stencil panel's mouse-action button plays a left-button drag from the
# stencil's top-left corner to its bottom-right corner into the window lying there (another
# program's), switches to Template mode, and puts the pointer back on the button.
source "$(dirname "$0")/lib.sh"

last() { grep "^$2" "$TMP/$1.out" | tail -n 1; }

start main "$PROBE_PROGRAM"
wait_for_line main ready 15
read -r _ x1 y1 x2 y2 < <(last main "stencil ")
read -r _ _ bx by < <(last main "button mouseaction ")

# Another program's window over the stencil's top-left corner.
start target "$PROBE_DRAG" target-at $((x1 - 10)) $((y1 - 10))
wait_for_line target ready
find_window "Probe drag other" >/dev/null
sleep 0.3

xdotool mousemove "$bx" "$by"
sleep 0.2
xdotool click 1
expect_drag target "$x1" "$y1" "$x2" "$y2"

wait_for_line main "mode 1"
loc="$(xdotool getmouselocation --shell)"
grep -qx "X=$bx" <<<"$loc" && grep -qx "Y=$by" <<<"$loc" || fail "the pointer is not back on the button: $loc"
echo "ok"
