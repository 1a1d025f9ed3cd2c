# Under a window manager the tool dialogs are dialogs of their owner: the manager offers no
# maximise and no minimise button for them (openbox drops them only for a toolbar's window
# type, which comes first, the dialog's after it), keeps them above the owner, and a request to
# minimise one leaves it on the screen (with no taskbar it could not be brought back).
source "$(dirname "$0")/lib.sh"

start openbox openbox --sm-disable
wait_for_window_manager
start picom picom

for mode in color line pattern ratio; do
  start dialog "$PROBE_DIALOGS" "$mode"
  pid=$LAST_PID
  wait_for_line dialog "open"
  owner="$(find_window 'Probe owner' 5 | head -n 1)"
  sleep 0.5
  dialog="$(xprop -root -notype _NET_ACTIVE_WINDOW | sed 's/.*# //')"
  [ "$((dialog))" -ne "$((owner))" ] || fail "$mode: the owner, not the dialog, is active"
  props="$(xprop -id "$dialog" -notype _NET_WM_WINDOW_TYPE _NET_WM_ALLOWED_ACTIONS WM_TRANSIENT_FOR)"
  grep -q '_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_TOOLBAR, _NET_WM_WINDOW_TYPE_DIALOG' <<<"$props" ||
    fail "$mode: not typed as a dialog: $props"
  ! grep -qE '_NET_WM_ACTION_(MAXIMIZE|MINIMIZE)' <<<"$props" ||
    fail "$mode: the window manager offers maximise or minimise: $(tr "\n" " " <<<"$props")"
  transient="$(sed -n 's/.*window id # //p' <<<"$props")"
  [ -n "$transient" ] && [ "$((transient))" -eq "$((owner))" ] ||
    fail "$mode: not transient for its owner ($owner): $props"
  xdotool windowminimize "$dialog" 2>/dev/null || true
  sleep 0.3
  ! xprop -id "$dialog" -notype _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN ||
    fail "$mode: the dialog could be minimised"
  xdotool key Escape
  wait_for_line dialog "$(case $mode in color) echo 'color 65280' ;; line) echo 'line 2' ;;
                          ratio) echo 'ratio 2 -1.0000' ;; pattern) echo 'pattern 2' ;; esac)" 5
  wait "$pid" || fail "$mode ended with an error: $(cat "$TMP/dialog.err")"
done
echo "ok"
