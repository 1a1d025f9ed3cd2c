# A real pop-up menu on the screen: Escape dismisses it (0), the keyboard chooses an item
# (greyed ones are skipped on the way to the sub-menu), and "&" access keys open a sub-menu
# and choose in it.
source "$(dirname "$0")/lib.sh"

# The pointer stays away from the menu, or it would choose the item it rests on.
xdotool mousemove 5 5
for case in "Escape|0" "Down Return|7" "Down Down Right Return|9" "m i|9"; do
  keys="${case%|*}" expected="${case#*|}"
  start menu "$PROBE_POINTER" menu
  wait_for_line menu "menu open"
  sleep 0.4
  for key in $keys; do
    xdotool key "$key"
    sleep 0.15
  done
  wait_for_line menu "menu $expected" 5
  [ "$(grep -c '^menu [0-9]' "$TMP/menu.out")" -eq 1 ] || fail "keys '$keys': $(cat "$TMP/menu.out")"
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
done
echo "ok"
