# Help that cannot show its page says what is missing, in the program's language, and names
# the page: without a desktop opener at all, and with an opener that finds no web browser (it
# fails some time after it started). The program pauses either way.
source "$(dirname "$0")/lib.sh"

unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID BROWSER
mkdir -p "$TMP/empty" "$TMP/nobrowser"
# As xdg-open does where no browser is installed.
cat >"$TMP/nobrowser/xdg-open" <<'OPENER'
#!/bin/sh
sleep 0.3
echo "xdg-open: no method available for opening '$1'" >&2
exit 3
OPENER
chmod +x "$TMP/nobrowser/xdg-open"
folder="$(cd "$(dirname "$PROBE_HELP")" && pwd)"

# help NAME SEARCH-PATH LANGUAGE PAGE EXPECTED-TEXT
help() {
  rm -rf "$XDG_CONFIG_HOME/Kelvaro"
  mkdir -p "$XDG_CONFIG_HOME/Kelvaro"
  printf '[Options]\nLanguage=%s\n' "$3" >"$XDG_CONFIG_HOME/Kelvaro/Kelvaro.ini"
  start "$1" env PATH="$2" "$PROBE_HELP"
  wait_for_line "$1" ready 15
  main="$(xdotool search --onlyvisible --name '^Kelvaro - ' | head -n 1)"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + 20)) $((Y + HEIGHT - 10))
  sleep 0.2
  xdotool key F1
  wait_for_line "$1" "mode 2" 5
  wait_for_line "$1" "box 48 $5|$folder/$4" 5
  [ "$(grep -c '^box' "$TMP/$1.out")" = 1 ] || fail "$1: not one message: $(grep '^box' "$TMP/$1.out")"
  [ ! -s "$TMP/$1.err" ] || fail "$1: the program wrote to the terminal: $(cat "$TMP/$1.err")"
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
}

help no-opener "$TMP/empty" 9 help_en.html \
  "The help page cannot be shown: no program for opening documents was found (xdg-open, from the package xdg-utils). The page is:"
help no-browser "$TMP/nobrowser:/usr/bin:/bin" 1031 help_de.html \
  "Die Hilfeseite kann nicht angezeigt werden: Es wurde kein Webbrowser gefunden, der sie öffnet. Die Seite ist:"
echo "ok"
