# The real program, bare and under openbox with picom (which moves any window dragged with
# Alt held): Alt-drags on the worksheet reach the worksheet and its tools, a rotation with Alt
# snaps to 45 degrees, a measurement end dragged with Alt near another tool's end snaps onto
# it, the worksheet stays on its frame window whatever tries to move it, and another
# program's window is still moved by the window manager's Alt-drag.
source "$(dirname "$0")/lib.sh"

last() { grep "^$2" "$TMP/$1.out" | tail -n 1; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
  /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'; }
# alt_drag X1 Y1 X2 Y2 ...: presses with Alt held at the first point, moves through the others.
alt_drag() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool keydown alt mousedown 1
  shift 2
  while [ $# -ge 2 ]; do
    xdotool mousemove "$1" "$2"
    sleep 0.08
    shift 2
  done
  xdotool mouseup 1 keyup alt
  sleep 0.3
}

# A stencil and two measurement tools apart (worksheet pixels), as the last run left them.
tools() {
  mkdir -p "$XDG_CONFIG_HOME/Kelvaro"
  printf '%s\r\n' '[General]' 'Software=Kelvaro' \
    '[Tool 1]' 'Type=0' 'RectBoundTop=100' 'RectBoundRight=566' 'RectBoundBottom=326' 'RectBoundLeft=200' \
    '[Tool 2]' 'Type=1' 'Connected=0' 'AX1=40' 'AY1=440' 'AX2=140' 'AY2=440' 'BX1=140' 'BY1=470' 'BX2=140' 'BY2=540' \
    '[Tool 3]' 'Type=1' 'Connected=0' 'AX1=300' 'AY1=450' 'AX2=420' 'AY2=450' 'BX1=420' 'BY1=480' 'BX2=420' 'BY2=560' \
    >"$XDG_CONFIG_HOME/Kelvaro/Kelvaro Tools.ini"
}
# key SECTION KEY: a value of the tool set saved at exit
key() { sed -n "/^\[$1\]/,/^\[/p" "$XDG_CONFIG_HOME/Kelvaro/Kelvaro Tools.ini" | sed -n "s/^$2= *//p" | tr -d '\r '; }

run() {  # NAME
  # Each run from the same tools, not from what the last one saved.
  rm -rf "$XDG_CONFIG_HOME/Kelvaro"
  tools
  : >"$TMP/main.out"
  start main "$PROBE_PROGRAM"
  local pid=$LAST_PID
  wait_for_line main ready 15
  read -r _ x1 y1 x2 y2 < <(last main "stencil ")
  read -r _ _ gx gy < <(last main "grip rotate3 ")
  # The worksheet is the smaller of the two windows of that name, the frame the larger.
  local sheet frame
  read -r sheet frame < <(for id in $(xdotool search --onlyvisible --name '^Kelvaro Worksheet$'); do
    read -r _ _ w h < <(geometry "$id")
    echo "$((w * h)) $id"
  done | sort -n | cut -d' ' -f2 | paste -sd' ')
  local placed
  placed="$(geometry "$sheet")"

  # On the background, away from the tools: the worksheet does not move.
  alt_drag $((x1 - 40)) $((y2 + 40)) $((x1 + 10)) $((y2 + 80)) $((x1 + 110)) $((y2 + 120))
  [ "$(geometry "$sheet")" = "$placed" ] || fail "$1: an Alt-drag moved the worksheet: $(geometry "$sheet"), was $placed"

  # The top-left rotate grip carried 50 degrees counter-clockwise round the centre: Alt
  # gives 45.
  local cx=$(((x1 + x2) / 2)) cy=$(((y1 + y2) / 2)) points="" a
  for a in 10 20 30 40 50; do
    points+=" $(awk -v a="$a" -v gx="$gx" -v gy="$gy" -v cx="$cx" -v cy="$cy" 'BEGIN {
      t = a * 3.14159265358979 / 180; dx = gx - cx; dy = gy - cy
      printf "%d %d", cx + dx * cos(t) + dy * sin(t), cy - dx * sin(t) + dy * cos(t) }')"
  done
  # shellcheck disable=SC2086
  alt_drag "$gx" "$gy" $points
  for ((i = 0; i < 30; i++)); do [ "$(last main "angle ")" = "angle 45.0" ] && break; sleep 0.1; done
  [ "$(last main "angle ")" = "angle 45.0" ] || fail "$1: an Alt rotation gave $(last main "angle ")"
  [ "$(geometry "$sheet")" = "$placed" ] || fail "$1: the worksheet left its frame: $(geometry "$sheet"), was $placed"

  # The third tool's first end, carried with Alt to 5 pixels beside the second tool's first
  # end, lands on it.
  read -r sx sy _ < <(geometry "$sheet")
  alt_drag $((sx + 300)) $((sy + 450)) $((sx + 200)) $((sy + 445)) $((sx + 100)) $((sy + 443)) \
    $((sx + 45)) $((sy + 443))
  [ "$(geometry "$sheet")" = "$placed" ] || fail "$1: the worksheet left its frame: $(geometry "$sheet"), was $placed"

  if [ "$1" = wm ]; then
    # Moved by the window manager's own keyboard move, it is back on its frame at once.
    xdotool windowmove "$sheet" 40 40
    for ((i = 0; i < 30; i++)); do [ "$(geometry "$sheet")" = "$placed" ] && break; sleep 0.1; done
    [ "$(geometry "$sheet")" = "$placed" ] || fail "moved away, the worksheet stayed off its frame: $(geometry "$sheet")"
    # Another program's window still moves with Alt.
    start other "$PROBE_DRAG" target-at 60 700
    wait_for_line other ready
    local other before
    other="$(find_window "Probe drag other" | head -n 1)"
    sleep 0.3
    before="$(geometry "$other")"
    read -r ox oy _ < <(geometry "$other")
    alt_drag $((ox + 20)) $((oy + 20)) $((ox + 40)) $((oy + 30)) $((ox + 80)) $((oy + 50))
    [ "$(geometry "$other")" != "$before" ] || fail "the window manager no longer moves another window with Alt"
    kill "$LAST_PID"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  local end
  end="$(key 'Tool 3' AX1) $(key 'Tool 3' AY1)"
  [ "$end" = "40 440" ] || fail "$1: the Alt-dragged end did not snap: it lies at $end"
  echo "ok $1"
}

run bare
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom
sleep 0.5
run wm
