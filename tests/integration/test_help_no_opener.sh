# F1 where no desktop opener can be found: the program neither hangs nor writes to the
# terminal; it pauses and names the page in a message box, and closing that box leaves it
# running.
source "$(dirname "$0")/lib.sh"

unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID BROWSER
start openbox openbox --sm-disable
for ((i = 0; i < 50; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done

# An empty search path: no opener, no browser.
mkdir -p "$TMP/empty"
start kelvaro env PATH="$TMP/empty" "$KELVARO"
main="$(find_window 'Kelvaro - Edit' 10 | head -n 1)"
sleep 0.5
xdotool windowactivate --sync "$main" 2>/dev/null || true
xdotool key F1

box="$(find_window 'Kelvaro' 10 | head -n 1)"
find_window 'Kelvaro - Pause' 5 >/dev/null
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
for ((i = 0; i < 50; i++)); do
  [ -z "$(xdotool search --onlyvisible --name '^Kelvaro$' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Kelvaro$' 2>/dev/null)" ] || fail "the message box did not close"
kill -0 "$LAST_PID" || fail "the program ended"
[ ! -s "$TMP/kelvaro.err" ] || fail "the program wrote to the terminal: $(cat "$TMP/kelvaro.err")"
echo "ok"
