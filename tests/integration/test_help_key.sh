# F1 on the worksheet of the real program opens the help page installed beside the program,
# by its absolute path, even when the current directory holds a page of the same name, and
# the program pauses: the worksheet leaves the screen.
source "$(dirname "$0")/lib.sh"

mkdir -p "$TMP/bin" "$TMP/cwd"
cat >"$TMP/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$#" "$@" >"$OPENER_LOG.tmp" && mv "$OPENER_LOG.tmp" "$OPENER_LOG"
OPENER
chmod +x "$TMP/bin/xdg-open"
export PATH="$TMP/bin:$PATH" OPENER_LOG="$TMP/opener.log"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
echo "<html>decoy</html>" >"$TMP/cwd/help_en.html"

start openbox openbox --sm-disable
wait_for_window_manager

cd "$TMP/cwd"
start kelvaro "$KELVARO"
for ((i = 0; i < 100; i++)); do
  [ "$(xdotool search --onlyvisible --name '^Kelvaro Worksheet$' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
ids="$(xdotool search --onlyvisible --name '^Kelvaro Worksheet$')"
[ "$(echo "$ids" | wc -l)" -ge 2 ] || fail "the frame window and the worksheet did not both show"
sleep 0.5
read -r x y < <(for id in $ids; do
  eval "$(xdotool getwindowgeometry --shell "$id")"
  echo "$((WIDTH * HEIGHT)) $((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
done | sort -n | head -n 1 | cut -d' ' -f2-)
xdotool mousemove "$x" "$y" click 1
sleep 0.3
xdotool key F1

for ((i = 0; i < 50; i++)); do
  [ -f "$OPENER_LOG" ] && break
  sleep 0.1
done
[ -f "$OPENER_LOG" ] || fail "the opener was never started"
[ "$(head -n 1 "$OPENER_LOG")" = "1" ] || fail "the opener got $(head -n 1 "$OPENER_LOG") arguments"
page="$(cd "$(dirname "$KELVARO")" && pwd)/help_en.html"
arg="$(sed -n 2p "$OPENER_LOG")"
case "$arg" in
  "$page" | "file://$page") ;;
  *) fail "the opener got '$arg', expected the page beside the program ($page)" ;;
esac

for ((i = 0; i < 30; i++)); do
  [ -z "$(xdotool search --onlyvisible --name '^Kelvaro Worksheet$' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Kelvaro Worksheet$' 2>/dev/null)" ] ||
  fail "the worksheet still shows after help: the program did not pause"
kill -0 "$LAST_PID" || fail "the program ended"
echo "ok"
