# The real program: the first stencil dragged by its move grip on the worksheet with the real
# pointer, and its panel's read-outs follow (centre and edges move, the size stays).
source "$(dirname "$0")/lib.sh"

# last PREFIX: the last line of the program's output starting with PREFIX.
last() { grep "^$1" "$TMP/main.out" | tail -n 1; }

start main "$PROBE_PROGRAM"
wait_for_line main ready 15
read -r _ _ gx gy < <(last "grip move ")
before="$(last "readout ")"
[[ "$before" =~ ^readout\ X\ =\ ([0-9.]+)\|Y\ =\ ([0-9.]+)\|W\ =\ ([0-9]+)\|H\ =\ ([0-9]+)\|left\ =\ (-?[0-9]+)\|top\ =\ (-?[0-9]+)$ ]] ||
  fail "no read-out to start from: $before"
cx=${BASH_REMATCH[1]} cy=${BASH_REMATCH[2]} w=${BASH_REMATCH[3]} h=${BASH_REMATCH[4]}
l=${BASH_REMATCH[5]} t=${BASH_REMATCH[6]}

# The pointer rests on the grip before the press, and moves in steps while held.
xdotool mousemove "$gx" "$gy"
sleep 0.3
xdotool mousedown 1
sleep 0.1
for d in 10 20 30 40 50 60; do
  xdotool mousemove $((gx + d)) $((gy + d / 2))
  sleep 0.05
done
xdotool mouseup 1

want="$(awk -v cx="$cx" -v cy="$cy" -v w="$w" -v h="$h" -v l="$l" -v t="$t" 'BEGIN {
  printf "readout X = %.1f|Y = %.1f|W = %d|H = %d|left = %d|top = %d", cx + 60, cy + 30, w, h, l + 60, t + 30 }')"
for ((i = 0; i < 30; i++)); do
  [ "$(last "readout ")" = "$want" ] && break
  sleep 0.1
done
[ "$(last "readout ")" = "$want" ] || fail "read-outs after the drag: $(last "readout ") (wanted $want; all: $(grep '^readout' "$TMP/main.out"))"
# Along the way the panel showed intermediate places too (throttled, not only the end).
[ "$(grep -c '^readout ' "$TMP/main.out")" -ge 2 ] || fail "the panel did not follow the drag"
echo "ok: $before -> $want"
