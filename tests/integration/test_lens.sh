# The magnifier shows the screen around the pointer enlarged, pixel for pixel: a probe
# window shows a picture whose every pixel has its own colour, the pointer moves over it,
# and a screenshot of the whole screen must show each screen pixel as a block of the
# magnifier's factor, with the grid on each block's last row and column, and the pointer's
# picture over the pointer's pixel.
source "$(dirname "$0")/lib.sh"

# pixel FILE X Y: prints "R G B" of a pixel of a PPM file
pixel() { pamcut -left "$2" -top "$3" -width 1 -height 1 "$1" | pamdepth 255 | pnmtoplainpnm | tail -n +4 | xargs; }

for factor in 4 3; do
  start "lens$factor" "$PROBE_LENS" "$factor"
  wait_for_line "lens$factor" ready
  read -r _ left top f cw ch grid < <(grep '^lens ' "$TMP/lens$factor.out")
  [ "$f" = "$factor" ] || fail "factor $f instead of $factor"
  find_window "Magnifier $factor X" >/dev/null

  px=120 py=130
  xdotool mousemove "$px" "$py"
  sleep 0.6
  xwd -root -silent | xwdtopnm >"$TMP/root$factor.ppm" 2>/dev/null
  # The capture's top-left screen pixel: the pointer in the middle.
  x0=$(( px - (cw - 1) / 2 )); (( (cw - 1) % 2 == 0 )) || x0=$(( px - cw / 2 ))
  y0=$(( py - (ch - 1) / 2 )); (( (ch - 1) % 2 == 0 )) || y0=$(( py - ch / 2 ))
  checked=0
  # Cells away from the pointer's picture and the hot-spot cross, inside the pattern.
  for d in "-20 -15" "-12 9" "10 -8" "15 14" "-6 -18" "22 3"; do
    set -- $d
    sx=$(( px + $1 )) sy=$(( py + $2 ))
    cx=$(( sx - x0 )) cy=$(( sy - y0 ))
    want="$(( sx - 20 )) $(( sy - 20 )) 128"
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
      r=$(( (sx - 20) & 0xEF )) g=$(( (sy - 20) & 0xEF ))
      [ "$got" = "$r $g $(( 128 & 0xEF ))" ] || fail "grid at block ($cx, $cy): $got"
    fi
  done
  # The pointer's own picture is drawn into the lens over the pointer's pixel.
  got="$(pixel "$TMP/root$factor.ppm" $(( left + (px - x0) * f )) $(( top + (py - y0) * f )))"
  [ "$got" != "$(( px - 20 )) $(( py - 20 )) 128" ] || fail "no pointer drawn at factor $f"
  kill "$LAST_PID"
  wait "$LAST_PID" 2>/dev/null || true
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
read -r width height < <(xdotool search --sync --onlyvisible --classname probe_lens getwindowgeometry 2>/dev/null |
  sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' | head -1)
xdotool mousemove 1270 1010
wait_for_line stick "at $(( 1280 - width )) $(( 1010 - height - 24 ))" 5
echo "ok ($checked pixels at the last factor; the attached window follows the pointer)"
