# The magnifier's checks, run bare (test_lens.sh) and under openbox with picom
# (test_lens_wm.sh): a probe window shows a picture whose every pixel has its own colour,
# the pointer moves over it, and a screenshot of the whole screen must show each screen
# pixel as a block of the magnifier's factor, with the grid on each block's last row and
# column and the pointer's picture over the pointer's pixel; the magnifier's whole client
# area on the screen must be exactly the picture it composed; attached to the mouse, the
# window follows the real pointer, also once grown, hidden and shown again while it follows
# a moving pointer. A window that covered the magnifier for a moment leaves
# its picture whole. The capture asked for together with the pointer (one round
# trip a tick) is the one a capture after the pointer's answer gives; it is asked for again,
# and only then, when the pointer has gone beyond the area expected.

# pixel FILE X Y: prints "R G B" of a pixel of a PPM file
pixel() { pamcut -left "$2" -top "$3" -width 1 -height 1 "$1" | pamdepth 255 | pnmtoplainpnm | tail -n +4 | xargs; }

# client_origin ID: prints the screen position of a window's client area
client_origin() {
  xwininfo -id "$1" | sed -n 's/.*Absolute upper-left [XY]: *\(-\?[0-9]*\).*/\1/p' | xargs
}

# settled_origin ID: the client area's screen position once it has stayed put for 0.3 s (a
# window manager places a new window late); gives up waiting after a few seconds
settled_origin() {
  local now before="" i
  for ((i = 0; i < 20; i++)); do
    now="$(client_origin "$1")"
    [ "$now" = "$before" ] && break
    before="$now"
    sleep 0.3
  done
  echo "$now"
}

# plain_pixels FILE: a PPM's pixels as text, one value a line
plain_pixels() { pamdepth 255 "$1" | pnmtoplainpnm | tail -n +4 | tr -s ' ' '\n' | sed '/^$/d'; }

lens_capture_checks() {
  local name x y second same px py
  start capture "$PROBE_LENS" capture
  wait_for_line capture done
  read -r _ px py < <(grep '^pointer ' "$TMP/capture.out")
  for line in "near 0" "far 1" "edge 1"; do
    set -- $line
    read -r name x y second same < <(grep "^$1 " "$TMP/capture.out") ||
      fail "no capture case $1: $(cat "$TMP/capture.out")"
    [ "$x $y" = "$px $py" ] || fail "capture case $1: pointer $x $y, not $px $py"
    [ "$same" = same ] || fail "capture case $1: the capture differs from one made on its own"
    [ "$second" = "$2" ] || fail "capture case $1: $second second captures instead of $2"
  done
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
}

lens_checks() {
  lens_capture_checks
  local factor left top f cw ch grid lx ly px py x0 y0 checked d off sx sy cx cy want got r g
  local pattern_x pattern_y lens_id probe
  for factor in 4 3; do
    start "lens$factor" "$PROBE_LENS" "$factor" "$TMP/picture$factor.ppm"
    probe=$LAST_PID
    wait_for_line "lens$factor" ready
    lens_id="$(find_window "Magnifier $factor X" | head -n 1)"
    read -r pattern_x pattern_y < <(settled_origin "$(find_window "Lens pattern" | head -n 1)")
    px=$((pattern_x + 100)) py=$((pattern_y + 110))
    xdotool mousemove "$px" "$py"
    sleep "${SETTLE:-0.6}"
    # Where the window manager has put the magnifier's client area, and the layout there.
    read -r left top < <(settled_origin "$lens_id")
    read -r _ _ _ f cw ch grid lx ly < <(grep '^lens ' "$TMP/lens$factor.out" | tail -n 1)
    [ "$f" = "$factor" ] || fail "factor $f instead of $factor"
    if [ "$factor" = 4 ]; then
      # Covered for a moment by another window (bare X stacks a new window on top) and
      # uncovered: the magnifier paints what was covered again from its own picture.
      start cover xev -geometry "200x150+$((left + 50))+$((top + 40))"
      sleep 0.5
      kill "$LAST_PID"
      wait "$LAST_PID" 2>/dev/null || true
      sleep "${SETTLE:-0.6}"
    fi
    xwd -root -silent | xwdtopnm >"$TMP/root$factor.ppm" 2>/dev/null
    # The whole client area is the picture the magnifier composed, pixel for pixel.
    read -r width height < <(head -c 64 "$TMP/picture$factor.ppm" | sed -n 2p)
    pamcut -left "$left" -top "$top" -width "$width" -height "$height" "$TMP/root$factor.ppm" \
      >"$TMP/shown$factor.ppm"
    if ! cmp -s <(plain_pixels "$TMP/shown$factor.ppm") <(plain_pixels "$TMP/picture$factor.ppm"); then
      fail "factor $factor: the window does not show the magnifier's picture ($(cmp <(plain_pixels "$TMP/shown$factor.ppm") <(plain_pixels "$TMP/picture$factor.ppm") | head -n 1))"
    fi
    left=$((left + lx)) top=$((top + ly))
    # The capture's top-left screen pixel: the pointer in the middle.
    x0=$(( px - (cw - 1) / 2 )); (( (cw - 1) % 2 == 0 )) || x0=$(( px - cw / 2 ))
    y0=$(( py - (ch - 1) / 2 )); (( (ch - 1) % 2 == 0 )) || y0=$(( py - ch / 2 ))
    checked=0
    # Cells away from the pointer's picture and the hot-spot cross, inside the pattern.
    for d in "-20 -15" "-12 9" "10 -8" "15 14" "-6 -18" "22 3"; do
      set -- $d
      sx=$(( px + $1 )) sy=$(( py + $2 ))
      cx=$(( sx - x0 )) cy=$(( sy - y0 ))
      # The screen's own pixel there, one of the pattern's.
      want="$(pixel "$TMP/root$factor.ppm" "$sx" "$sy")"
      [ "${want##* }" = 128 ] || fail "factor $f: screen pixel ($sx, $sy) is not the pattern's: $want"
      # Every pixel of the block but the grid's last row and column shows the screen pixel.
      for off in "0 0" "$(( f - 2 )) 0" "0 $(( f - 2 ))"; do
        set -- $off
        got="$(pixel "$TMP/root$factor.ppm" $(( left + cx * f + $1 )) $(( top + cy * f + $2 )))"
        [ "$got" = "$want" ] || fail "factor $f, screen pixel ($sx, $sy), block ($cx, $cy) +$off: $got instead of $want"
        checked=$((checked + 1))
      done
      if [ "$grid" = 1 ] && [ "$f" -gt 1 ]; then
        # The restrained grid darkens the pixel below it slightly (and with 0xEFEFEF).
        got="$(pixel "$TMP/root$factor.ppm" $(( left + cx * f + f - 1 )) $(( top + cy * f )))"
        set -- $want
        [ "$got" = "$(( $1 & 0xEF )) $(( $2 & 0xEF )) $(( $3 & 0xEF ))" ] || fail "grid at block ($cx, $cy): $got"
      fi
    done
    # The pointer's own picture is drawn into the lens over the pointer's pixel.
    got="$(pixel "$TMP/root$factor.ppm" $(( left + (px - x0) * f )) $(( top + (py - y0) * f )))"
    [ "$got" != "$(pixel "$TMP/root$factor.ppm" "$px" "$py")" ] || fail "no pointer drawn at factor $f"
    kill "$probe"
    wait "$probe" 2>/dev/null || true
    cp "$TMP/root$factor.ppm" "${LENS_SCREENSHOT_DIR:-$TMP}/lens-root-$factor.ppm" 2>/dev/null || true
  done
  # Attached to the mouse, the window follows the real pointer: 24 pixels right of it and 32
  # below, and above it near the bottom-right corner of the screen.
  start stick "$PROBE_LENS" stick
  wait_for_line stick ready
  for case in "300 400 324 432" "700 200 724 232"; do
    set -- $case
    xdotool mousemove "$1" "$2"
    wait_for_line stick "at $3 $4" 5
  done
  # The outer size, a window manager's frame included.
  read -r _ width height < <(grep '^size ' "$TMP/stick.out" | tail -n 1)
  xdotool mousemove 1270 1010
  wait_for_line stick "at $(( 1280 - width )) $(( 1010 - height - 24 ))" 5
  # Grown, hidden and shown again while it follows a pointer that keeps moving: once the
  # pointer rests, the window is shown at the new size, the program knows that size as the
  # server has it, and the window still follows the pointer.
  local mover stick=$LAST_PID before_w before_h now_w now_h server_w server_h i
  read -r _ lens_id < <(grep '^window ' "$TMP/stick.out")
  read -r _ before_w before_h < <(grep '^client ' "$TMP/stick.out" | tail -n 1)
  local steps=()
  for ((i = 0; i < 300; i++)); do
    steps+=(mousemove $((400 + i % 40 * 5)) $((300 + i % 25 * 4)) sleep 0.005)
  done
  xdotool "${steps[@]}" &
  mover=$!
  sleep 0.5
  kill -USR1 "$stick"
  wait_for_line stick changed 5
  wait "$mover"
  xdotool mousemove 500 350
  wait_for_line stick "at 524 382" 5
  read -r _ now_w now_h < <(grep '^client ' "$TMP/stick.out" | tail -n 1)
  [ "$now_w $now_h" = "$((before_w + 40)) $((before_h + 30))" ] ||
    fail "the grown magnifier's client area is $now_w x $now_h, not $((before_w + 40)) x $((before_h + 30))"
  read -r server_w server_h < <(xwininfo -id "$lens_id" | sed -n 's/^ *\(Width\|Height\): *\([0-9]*\).*/\2/p' | xargs)
  [ "$server_w $server_h" = "$now_w $now_h" ] ||
    fail "the server has the magnifier at $server_w x $server_h, the program at $now_w x $now_h"
  xwininfo -id "$lens_id" | grep -q "Map State: IsViewable" || fail "the magnifier was not shown again"
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
  echo "ok ($checked pixels at the last factor, the whole picture shown; the attached window follows the pointer, also once grown, hidden and shown while following; the capture with the pointer in one round trip)"
}
