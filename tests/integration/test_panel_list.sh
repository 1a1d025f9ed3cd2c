# Tools added by clicking until the limit message shows; the full list scrolls by the wheel,
# one notch at a time, through the program's mouse hook.
source "$(dirname "$0")/lib.sh"

start probe "$PROBE_PANELS"
wait_for_line probe ready
win="$(find_window "Probe panels" | head -1)"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The add button's middle, in screen pixels.
bx=$((X + 40)); by=$((Y + 25))
for i in $(seq 3 34); do
  xdotool mousemove "$bx" "$by" click 1
  wait_for_line probe "added $i"
done
xdotool mousemove "$bx" "$by" click 1
find_window "Tool limit probe" >/dev/null
xdotool key Return
wait_for_line probe refused
[ "$(count_lines probe 'added 35')" -eq 0 ] || fail "a 35th panel was loaded"

# One notch down moves the full list by up to eight steps; one notch up brings it back.
xdotool mousemove $((X + 150)) $((Y + 300))
sleep 0.2
xdotool click 5
sleep 0.5
[ "$(grep -c '^top ' "$TMP/probe.out")" -eq 1 ] || fail "one notch gave $(grep -c '^top ' "$TMP/probe.out") scrolls"
down="$(grep '^top ' "$TMP/probe.out" | tail -1 | cut -d' ' -f2)"
[ "$down" -lt 0 ] || fail "the list did not move down: top $down"
xdotool click 4
wait_for_line probe "top 0"
echo "ok"
