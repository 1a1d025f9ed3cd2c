# The desktop's opener gets a file or an address as one argument, never through a shell, and
# a relative path never reaches it. A stand-in opener on PATH records what it was given.
source "$(dirname "$0")/lib.sh"

mkdir -p "$TMP/bin"
cat >"$TMP/bin/xdg-open" <<'OPENER'
#!/bin/sh
printf '%s\n' "$#" "$@" >"$OPENER_LOG.tmp" && mv "$OPENER_LOG.tmp" "$OPENER_LOG"
OPENER
chmod +x "$TMP/bin/xdg-open"
export PATH="$TMP/bin:$PATH" OPENER_LOG="$TMP/opener.log"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID

wait_for_log() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ -f "$OPENER_LOG" ] && return 0
    sleep 0.1
  done
  fail "the opener was never started"
}

# A file whose name a shell would split and run.
doc="$TMP/help page;touch hacked.html"
echo "<html></html>" >"$doc"
start open1 "$PROBE_POINTER" open "$doc"
wait_for_line open1 "opened 1"
wait_for_log
[ "$(head -n 1 "$OPENER_LOG")" = "1" ] || fail "the opener got $(head -n 1 "$OPENER_LOG") arguments"
arg="$(sed -n 2p "$OPENER_LOG")"
case "$arg" in
  "$doc" | "file://$TMP/help%20page;touch%20hacked.html") ;;
  *) fail "the opener got '$arg'" ;;
esac
rm -f "$OPENER_LOG"

url='https://example.org/a;b?q=$(touch%20x)&r=1'
start open2 "$PROBE_POINTER" open "$url"
wait_for_line open2 "opened 1"
wait_for_log
[ "$(head -n 1 "$OPENER_LOG")" = "1" ] || fail "the opener got $(head -n 1 "$OPENER_LOG") arguments"
case "$(sed -n 2p "$OPENER_LOG")" in
  https://example.org/a\;b*) ;;
  *) fail "the opener got '$(sed -n 2p "$OPENER_LOG")'" ;;
esac
rm -f "$OPENER_LOG"

start open3 "$PROBE_POINTER" open "relative.html"
wait_for_line open3 "opened 0"
sleep 0.3
[ ! -f "$OPENER_LOG" ] || fail "a relative path reached the opener"
[ ! -e hacked.html ] && [ ! -e x ] || fail "a shell ran part of a name"
echo "ok"
