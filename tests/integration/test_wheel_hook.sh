# A wheel notch over a window of the program reaches the panel list's Scroll exactly once.
source "$(dirname "$0")/lib.sh"

start probe "$PROBE" wheel
wait_for_line probe ready
find_window "Probe wheel" >/dev/null
xdotool mousemove 250 200
sleep 0.3
xdotool click 5   # towards the user
wait_for_line probe "Scroll down"
xdotool click 4
wait_for_line probe "Scroll up"
sleep 0.3
[ "$(count_lines probe 'Scroll down')" -eq 1 ] || fail "one notch scrolled $(count_lines probe 'Scroll down') times"
[ "$(count_lines probe 'Scroll up')" -eq 1 ] || fail "one notch up scrolled $(count_lines probe 'Scroll up') times"
echo "ok"
