# The real program: its main window maps, a second copy starts and knows it is the second,
# and closing the main window ends the process with exit code 0.
source "$(dirname "$0")/lib.sh"

start first "$KELVARO"
first_pid=$LAST_PID
window="$(find_window 'Kelvaro - Edit' 10 | head -n 1)"

start second "$KELVARO"
second_pid=$LAST_PID
for ((i = 0; i < 100; i++)); do
  [ "$(xdotool search --onlyvisible --name '^Kelvaro - Edit$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^Kelvaro - Edit$' | wc -l)" -ge 2 ] || fail "the second copy did not show its window"
kill -0 "$second_pid" || fail "the second copy ended"

# The previous-instance check as another copy of the program sees it.
start probe "$PROBE" instance
wait_for_line probe "prev=1"

"$XCLOSE" "$window"
for ((i = 0; i < 100; i++)); do
  kill -0 "$first_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$first_pid" 2>/dev/null; then fail "closing the main window did not end the program"; fi
status=0
wait "$first_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with exit code $status"
echo "ok"
