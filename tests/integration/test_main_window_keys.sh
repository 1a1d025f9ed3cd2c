# The real program's window keys and stacking, on a bare X server and under openbox with
# picom: the main window stays above the worksheet and its frame after the magnifier and the
# options dialog were shown and (bare) after a press on the worksheet's background; Alt+Space
# after a click on one of its buttons opens its system menu; Shift+F4 switches to Template
# mode and minimises where a window manager can, and changes nothing else where none can;
# Alt+F4 closes the program rather than switching to Template mode.
source "$(dirname "$0")/lib.sh"

settings="$XDG_CONFIG_HOME/Kelvaro/Kelvaro.ini"

# geometry WINDOW: "x y width height" of the window on the screen
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
caption_is() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$where: the caption stayed '$(xdotool getwindowname "$window")', not '$1'"
}
key() {
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key "$@"
}
option() { sed -n "/^\[$1\]/,/^\[/p" "$settings" | grep -a "^$2=" | tr -d '\r' | cut -d= -f2 | tr -d ' '; }
# The program's top-level windows from the top down: the X server's order bare, the window
# manager's stacking list (bottom up, so reversed) under openbox.
stacking() {
  if [ "$wm" = 1 ]; then
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | tac | while read -r id; do echo $((id)); done
  else
    xwininfo -root -children | awk '/^ +0x/ { print $1 }' | while read -r id; do echo $((id)); done
  fi
}
# main_on_top: the main window lies above every worksheet window (worksheet and frame)
main_on_top() {
  local order first sheet
  order="$(stacking)"
  first="$(grep -nxF "$window" <<<"$order" | cut -d: -f1)"
  [ -n "$first" ] || fail "$where: the main window is not in the stacking list"
  for sheet in $sheets; do
    local at
    at="$(grep -nxF "$sheet" <<<"$order" | cut -d: -f1)"
    [ -z "$at" ] || [ "$first" -lt "$at" ] || fail "$where, $1: a worksheet window lies above the main window"
  done
}

run() {
  where="$1"
  rm -f "$settings"
  start main "$KELVARO"
  local pid=$LAST_PID
  window="$(find_window 'Kelvaro - Edit' 10 | head -n 1)"
  sheets="$(find_window 'Kelvaro Worksheet' 10)"
  sleep 0.5
  read -r x y _ full < <(geometry "$window")

  # The magnifier on and off, the options dialog open and closed: the main window on top.
  xdotool mousemove $((x + 131)) $((y + 74)) click 1
  find_window 'Magnifier.*' 5 >/dev/null
  xdotool mousemove $((x + 131)) $((y + 74)) click 1
  sleep 0.3
  main_on_top "the magnifier"
  key F12
  find_window 'Kelvaro Options' 5 >/dev/null
  xdotool key Escape
  for ((i = 0; i < 50; i++)); do
    xdotool search --onlyvisible --name '^Kelvaro Options$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  sleep 0.3
  main_on_top "the options dialog"
  if [ "$wm" = 0 ]; then
    # A press on the worksheet's background, away from its tools, raises the worksheet; the
    # main window stays above it.
    local smallest sx sy sw sh
    smallest="$(for id in $sheets; do read -r a b c d < <(geometry "$id"); echo "$((c * d)) $id"; done | sort -n | head -n 1 | cut -d' ' -f2)"
    read -r sx sy sw sh < <(geometry "$smallest")
    xdotool mousemove $((sx + 15)) $((sy + sh - 15)) click 1
    sleep 0.5
    main_on_top "a press on the worksheet"
  fi

  # A click on the Edit button (which changes nothing), then Alt+Space: the system menu, whose
  # last item is the Template mode.
  xdotool mousemove $((x + 30)) $((y + 18)) click 1
  sleep 0.3
  if [ "$wm" = 0 ]; then
    key alt+space
    sleep 0.5
    xdotool key Up Return
    caption_is 'Kelvaro - Template'
    key F2
    caption_is 'Kelvaro - Edit'
  fi

  # Shift+F4: Template mode, minimised only where a window manager minimises.
  key shift+F4
  caption_is 'Kelvaro - Template'
  if [ "$wm" = 1 ]; then
    for ((i = 0; i < 50; i++)); do viewable "$window" || break; sleep 0.1; done
    viewable "$window" && fail "$where: Shift+F4 did not minimise the window"
    xdotool windowactivate "$window"
    for ((i = 0; i < 50; i++)); do viewable "$window" && break; sleep 0.1; done
    sleep 0.3
  else
    sleep 0.3
    viewable "$window" || fail "$where: the window went away"
  fi
  key F2
  caption_is 'Kelvaro - Edit'
  for ((i = 0; i < 30; i++)); do
    read -r _ _ _ h < <(geometry "$window")
    [ "$h" -eq "$full" ] && break
    sleep 0.1
  done
  [ "$h" -eq "$full" ] || fail "$where: Edit mode came back $h pixels high, not $full"

  # Alt+F4 closes the program as the system menu's Close does.
  key alt+F4
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$where: Alt+F4 did not close the program ($(xdotool getwindowname "$window"))"
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "$where: the program ended with exit code $status"
  [ "$(option Options Mode)" = 0 ] || fail "$where: Mode=$(option Options Mode) written, not 0"
  [ "$(option FormSettings WindowState)" = 1 ] ||
    fail "$where: WindowState=$(option FormSettings WindowState) written, not 1"
}

wm=0
run bare

wm=1
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender --config /dev/null
sleep 1
run openbox
echo "ok"
