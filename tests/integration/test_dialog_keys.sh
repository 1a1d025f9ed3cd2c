# The tool dialogs on a real X server take the keyboard as soon as they open: arrow keys move
# the pickers' choice, Enter accepts it, Esc closes the dialog and hands nothing back.
source "$(dirname "$0")/lib.sh"

for case in "color|Escape|color 65280" "color|Right Return|color 16776960" \
            "line|Down Return|line 3" "line|Down Escape|line 2" \
            "ratio|Up Return|ratio 1 0.8000" "ratio|Escape|ratio 2 -1.0000"; do
  IFS='|' read -r mode keys expected <<<"$case"
  start dialog "$PROBE_DIALOGS" "$mode"
  wait_for_line dialog "open"
  sleep 0.5
  for key in $keys; do
    xdotool key "$key"
    sleep 0.15
  done
  wait_for_line dialog "$expected" 5
  wait "$LAST_PID" || fail "$mode '$keys' ended with an error: $(cat "$TMP/dialog.err")"
done
echo "ok"
