# What a root capture shows of layered forms and of forms lying wholly inside another form of
# the program: bare, a form with uniform alpha is opaque in its own colour; under a
# compositor it blends with what lies below. Nested forms, plain and colour-keyed, show their
# pixels either way.
source "$(dirname "$0")/lib.sh"

shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pamdepth 255 >"$TMP/shot.ppm"; }
pixel() { pamcut -left "$1" -top "$2" -width 1 -height 1 "$TMP/shot.ppm" | pamtopnm -plain | tail -1 | xargs; }

# expect X Y "R G B" WHAT: waits a little for the pixel, since a compositor draws late
expect() {
  local i
  for ((i = 0; i < 30; i++)); do
    shot
    [ "$(pixel "$1" "$2")" = "$3" ] && return 0
    sleep 0.1
  done
  fail "$4: $(pixel "$1" "$2") at $1,$2, not $3"
}

# nested WHEN: the forms inside "Layer outer" show, the keyed one without its key colour
nested() {
  expect 470 160 "255 0 0" "$1: the form inside another form"
  expect 590 190 "255 255 0" "$1: the keyed form inside another form"
  # Its key pixels are left out: xwd reads a window of another visual (the keyed one has an
  # alpha channel) by itself over its whole rectangle, so they come out black whatever the
  # screen shows. test_colour_key looks at them over no other form.
  expect 430 300 "128 128 128" "$1: the outer form"
}

start layered "$PROBE_LAYERED"
wait_for_line layered "compositor 0"
find_window "Layer keyed" >/dev/null
expect 200 175 "0 255 0" "bare: the layered form over another"
nested bare

start picom picom --backend xrender --config /dev/null
wait_for_line layered "compositor 1"
# Green at 160/255 over blue: about 0 160 95.
blended=""
for ((i = 0; i < 30; i++)); do
  shot
  read -r r g b <<<"$(pixel 200 175)"
  if ((r < 20 && g > 140 && g < 180 && b > 75 && b < 115)); then
    blended=1
    break
  fi
  sleep 0.1
done
[ -n "$blended" ] || fail "composited: $r $g $b at 200,175, not green blended over blue"
nested composited
echo ok
