# The real program on a bare X server with its magnifier attached to the pointer, moving over
# the worksheet: the server keeps the worksheet's pixels, so what the moving magnifier uncovers
# is put back without an exposure for the program to repaint, and the screen there shows the
# worksheet's own pixels again once the magnifier has gone.
source "$(dirname "$0")/lib.sh"

mkdir -p "$HOME/.config/Kelvaro"
printf '[Options]\r\nLensVisible=-1\r\nLensFactor=4\r\nLensSticked=-1\r\n[FormLens]\r\nLeft=700\r\nTop=100\r\nRight=1066\r\nBottom=442\r\nWindowState=1\r\n' \
  >"$HOME/.config/Kelvaro/Kelvaro.ini"

start kelvaro "$KELVARO"
# Without a window manager the worksheet is the window named after the program, inside the
# frame window.
for ((i = 0; i < 100; i++)); do
  sheet="$(xdotool search --onlyvisible --name '^Kelvaro$' 2>/dev/null | head -n 1 || true)"
  [ -n "$sheet" ] && break
  sleep 0.1
done
[ -n "$sheet" ] || fail "the worksheet did not show"
eval "$(xdotool getwindowgeometry --shell "$sheet")"
x=$X y=$Y w=$WIDTH h=$HEIGHT
((w > 500 && h > 300)) || fail "worksheet too small for the check: ${w}x$h"
# The magnifier away in the worksheet's corner; the screen's pixel where it will pass.
xdotool mousemove $((x + w - 5)) $((y + h - 5))
sleep 0.5
before="$("$PROBE_WORKSHEET" pixel $((x + 60)) $((y + 70)))"

start xev xev -id "$sheet" -event expose
sleep 0.3
for ((i = 0; i < 40; i++)); do
  xdotool mousemove $((x + 20 + i * 4)) $((y + 20 + i * 2))
  sleep 0.015
done
# The magnifier goes back to the corner; the screen shows the worksheet again.
xdotool mousemove $((x + w - 5)) $((y + h - 5))
sleep 0.5
exposed="$(grep -c '^Expose event' "$TMP/xev.out" || true)"
[ "$exposed" = 0 ] || fail "the worksheet got $exposed exposures while the magnifier moved over it"
got="$("$PROBE_WORKSHEET" pixel $((x + 60)) $((y + 70)))"
[ "$got" = "$before" ] || fail "where the magnifier was the screen shows $got, not the worksheet's $before"
echo "ok (no exposure of the worksheet; its pixels back where the magnifier was)"
