# The real program in Template mode on a bare X server (no compositor, so the keyed worksheet
# is cut to its shape) with 33 dotted stencils of five patterns and a measurement tool: the
# shape needs far more rectangles than one request carries. The whole picture shows, down to
# the stencils' lowest lines, and SIGTERM ends the program; so it does under openbox and a
# compositor.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/heavy_tools.sh"

geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
# yellow X Y W H: the stencil-coloured pixels of that part of the screen (the stencils are
# yellow; a compositor blends them with the desktop by the sheet's transparency)
yellow() {
  xwd -root -silent | xwdtopnm 2>/dev/null | pamcut -left "$1" -top "$2" -width "$3" -height "$4" |
    ppmhist -noheader | awk '$1 == $2 && $1 > $3 + 64 { n += $5 } END { print n + 0 }'
}

folder="$XDG_CONFIG_HOME/Kelvaro"
mkdir -p "$folder"
printf '[Options]\nMode=1\n' >"$folder/Kelvaro.ini"
heavy_tools 34 0 380 300 >"$folder/Kelvaro Tools.ini"

# whole NAME: the program started on the set shows all of it and ends on SIGTERM.
whole() {
  local pid top bottom sx sy sw sh i
  start "main_$1" "$KELVARO"
  pid=$LAST_PID
  find_window "Kelvaro - Template" 20 >/dev/null
  read -r sx sy sw sh < <(for id in $(find_window "Kelvaro Worksheet" 10); do
    read -r x y w h < <(geometry "$id"); echo "$((w * h)) $x $y $w $h"
  done | sort -n | head -n 1 | cut -d' ' -f2-)

  # The stencils reach from the sheet's upper half down into its lowest quarter; a shape cut
  # short leaves the bottom rows empty.
  top=0 bottom=0
  for ((i = 0; i < 50; i++)); do
    top="$(yellow "$sx" "$sy" "$sw" $((sh / 2)))"
    bottom="$(yellow "$sx" $((sy + sh * 3 / 4)) "$sw" $((sh / 4)))"
    [ "$bottom" -gt 2000 ] && break
    sleep 0.2
  done
  [ "$top" -gt 2000 ] || fail "$1: the stencils do not show ($top stencil pixels in the upper half)"
  [ "$bottom" -gt 2000 ] || fail "$1: the picture is cut off: $bottom stencil pixels in the lowest quarter, $top in the upper half"

  kill -TERM "$pid"
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$1: SIGTERM did not end the program"
  wait "$pid" || fail "$1: the program ended with exit code $?"
  echo "ok $1: $top and $bottom stencil pixels"
}

whole bare
# The same under a window manager and a compositor, which draw the key colour transparent.
start openbox openbox --sm-disable
start picom picom --backend xrender --config /dev/null
whole composited
