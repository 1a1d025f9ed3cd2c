# The real program: clicking the add-stencil button adds a panel to the main window's list
# (the window, which fitted its panels, grows to fit it) and a stencil to the worksheet (its
# picture changes where nothing else moves).
source "$(dirname "$0")/lib.sh"

shots="${MAIN_SCREENSHOT_DIR:-}"
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# picture WINDOW FILE: the window's own pixels
picture() { sleep 0.3; xwd -silent -id "$1" | xwdtopnm 2>/dev/null >"$2"; }
# sheet: the worksheet's pixels on the screen (the smallest window of that name)
sheet() {
  local best
  best="$(for id in $(find_window "Kelvaro Worksheet" 5); do
    read -r sx sy sw sh < <(geometry "$id"); echo "$((sw * sh)) $sx $sy $sw $sh"
  done | sort -n | head -n 1 | cut -d' ' -f2-)"
  read -r sx sy sw sh <<<"$best"
  sleep 0.3
  xwd -root -silent | xwdtopnm 2>/dev/null | pamcut -left "$sx" -top "$sy" -width "$sw" -height "$sh" >"$1"
}

start main "$KELVARO"
pid=$LAST_PID
window="$(find_window "Kelvaro - Edit" 10 | head -n 1)"
read -r x y w h < <(geometry "$window")
picture "$window" "$TMP/before.ppm"
sheet "$TMP/sheet-before.ppm"
[ -z "$shots" ] || { mkdir -p "$shots"; pnmtopng "$TMP/before.ppm" >"$shots/main-panels.png"; }

# The add-stencil button's middle: second toolbar row, first button.
xdotool mousemove $((x + 42)) $((y + 46)) click 1
for ((i = 0; i < 30; i++)); do
  read -r _ _ _ h2 < <(geometry "$window")
  [ "$h2" -ne "$h" ] && break
  sleep 0.1
done
picture "$window" "$TMP/after.ppm"
sheet "$TMP/sheet-after.ppm"
[ -z "$shots" ] || pnmtopng "$TMP/after.ppm" >"$shots/main-panels-added.png"

# The window fitted its two panels; it grows to fit the third.
[ "$h2" -gt "$h" ] || fail "no panel was added (height $h2, was $h)"
cmp -s "$TMP/sheet-before.ppm" "$TMP/sheet-after.ppm" && fail "the worksheet shows no new stencil"
kill -TERM "$pid"
wait "$pid" || fail "the program ended with exit code $?"
echo "ok"
