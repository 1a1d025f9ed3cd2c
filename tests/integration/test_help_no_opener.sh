# F1 where the page cannot be shown, in the real program, on a bare X server and under
# openbox with picom: without any desktop opener, and with an opener that fails after a
# moment (as xdg-open does where no web browser is installed). Either way the program neither
# hangs nor writes to the terminal; it pauses, one message box tells the user, and closing
# that box leaves the program running. The box's texts: test_help_messages.sh.
source "$(dirname "$0")/lib.sh"

unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID BROWSER
mkdir -p "$TMP/empty" "$TMP/nobrowser"
cat >"$TMP/nobrowser/xdg-open" <<'OPENER'
#!/bin/sh
sleep 0.3
echo "xdg-open: no method available for opening '$1'" >&2
exit 3
OPENER
chmod +x "$TMP/nobrowser/xdg-open"

boxes() { xdotool search --onlyvisible --name '^Kelvaro$' 2>/dev/null || true; }

# help NAME SEARCH-PATH
help() {
  rm -rf "$XDG_CONFIG_HOME/Kelvaro"  # each run starts in Edit mode
  start "$1" env PATH="$2" "$KELVARO"
  local main box i
  main="$(find_window 'Kelvaro - Edit' 10 | head -n 1)"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + 20)) $((Y + HEIGHT - 10))
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key F1
  find_window 'Kelvaro - Pause' 5 >/dev/null
  box="$(find_window 'Kelvaro' 10 | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 5))
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  for ((i = 0; i < 50; i++)); do
    [ -z "$(boxes)" ] && break
    sleep 0.1
  done
  [ -z "$(boxes)" ] || fail "$1: the message box did not close"
  # One box for one key: none follows.
  sleep 0.5
  [ -z "$(boxes)" ] || fail "$1: a second message box followed"
  kill -0 "$LAST_PID" || fail "$1: the program ended"
  [ ! -s "$TMP/$1.err" ] || fail "$1: the program wrote to the terminal: $(cat "$TMP/$1.err")"
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
}

help no-opener-bare "$TMP/empty"
help no-browser-bare "$TMP/nobrowser:/usr/bin:/bin"

start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender
help no-opener-wm "$TMP/empty"
help no-browser-wm "$TMP/nobrowser:/usr/bin:/bin"
echo "ok"
