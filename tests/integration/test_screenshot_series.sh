# Screenshots in a row through the real main window's button, with the magnifier and the
# cross-hair on: no picture holds a pixel of the program's own windows (main window,
# magnifier, cross-hair), on a bare X server and under openbox with picom, where the window
# manager and the compositor take the windows off the screen only some time after the
# program asked.
source "$(dirname "$0")/lib.sh"

mkdir -p "$XDG_CONFIG_HOME/Kelvaro"
cat >"$XDG_CONFIG_HOME/Kelvaro/Kelvaro.ini" <<'INI'
[Options]
LensVisible=-1
CrossHairEnabled=-1
[FormLens]
Left=200
Top=300
Right=400
Bottom=500
WindowState=0
INI

# series NAME SHOTS
series() {
  start "$1" "$PROBE_SCREENSHOT" series "$2"
  wait_for_line "$1" ready $((20 + 2 * $2))
  local out
  out="$(cat "$TMP/$1.out")"
  ! grep -q '^error' <<<"$out" || fail "$1: $(grep '^error' <<<"$out")"
  [ "$(grep -c '^shot ' <<<"$out")" = "$2" ] || fail "$1: not $2 screenshots: $out"
  ! grep '^shot ' <<<"$out" | grep -q ' shown 0 ' || fail "$1: the windows were not on the screen before a shot: $out"
  ! grep '^shot ' <<<"$out" | grep -vq ' mismatch 0$' ||
    fail "$1: a picture holds the program's windows: $(grep -v ' mismatch 0$' <<<"$out")"
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
}

series bare 5

start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender
for ((i = 0; i < 50; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null 2>&1 && xdotool search --class picom >/dev/null 2>&1 && break
  sleep 0.1
done
series wm 20
echo "ok"
