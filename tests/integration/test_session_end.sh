# The program ends otherwise than by its close button, right after the user changed the tool
# set: Ctrl+C in the terminal that runs it in the foreground (SIGINT to a program that its
# shell started with exec, as scripts/run does), or its X server goes away (here: the test's
# own server is killed). Either way the autosave file holds the change and the settings file is
# written whole; a lost server ends the program with a non-zero code. Each once bare, once under
# a window manager and a compositor (which die with the server).
source "$(dirname "$0")/lib.sh"

geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# round NAME interrupt|server WITH_WM(0|1)
round() {
  local name="$1" ending="$2" wm="$3" fdfile="$TMP/$1.displayfd" xpid pid i
  local config="$TMP/$name/config"
  local ini="$config/Kelvaro/Kelvaro.ini" tools="$config/Kelvaro/Kelvaro Tools.ini"
  mkdir -p "$config/Kelvaro"
  # Under the window manager the magnifier runs too: its timer asks the server all the time,
  # so the broken connection may first show in one of its calls.
  [ "$wm" = 0 ] || printf '[Options]\r\nLensVisible=-1\r\n' >"$config/Kelvaro/Kelvaro.ini"
  # A server of its own, on a display number it picks itself.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" 2>"$TMP/$name.xvfb.err" &
  xpid=$!
  PIDS+=("$xpid")
  for ((i = 0; i < 100; i++)); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || fail "$name: the test's X server did not start"
  local DISPLAY=":$(head -n 1 "$fdfile")"
  export DISPLAY
  if [ "$wm" = 1 ]; then
    start "$name.openbox" openbox --sm-disable
    wait_for_window_manager
    start "$name.picom" picom --backend xrender --config /dev/null
  fi

  # A terminal's foreground program takes Ctrl+C; a background job of a script would not.
  XDG_CONFIG_HOME="$config" start "$name" env --default-signal=INT bash -c 'exec "$KELVARO"'
  pid=$LAST_PID
  local window x y w h h2
  window="$(find_window "Kelvaro - Edit" 10 | head -n 1)"
  read -r x y w h < <(geometry "$window")
  # The add-stencil button: second toolbar row, first button. The window grows by a panel.
  xdotool mousemove $((x + 42)) $((y + 46)) click 1
  for ((i = 0; i < 50; i++)); do
    read -r _ _ _ h2 < <(geometry "$window")
    [ "$h2" -ne "$h" ] && break
    sleep 0.1
  done
  [ "$h2" -gt "$h" ] || fail "$name: no stencil was added (height $h2, was $h)"

  if [ "$ending" = interrupt ]; then
    kill -INT "$pid"
  else
    { kill -KILL "$xpid" && wait "$xpid"; } 2>/dev/null || true
  fi
  local code=0
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$name: the program still runs 10 s after the $ending"
  wait "$pid" || code=$?
  [ "$code" -lt 128 ] || fail "$name: the program died of signal $((code - 128))"
  if [ "$ending" = server ]; then
    [ "$code" -ne 0 ] || fail "$name: the program ended with exit code 0 without its X server"
    grep -q "X11 connection" "$TMP/$name.err" ||
      fail "$name: nothing said why the program ended: $(cat "$TMP/$name.err")"
  else
    [ "$code" -eq 0 ] || fail "$name: Ctrl+C ended the program with exit code $code"
  fi

  [ -f "$tools" ] || fail "$name: no autosave file was written: $(cat "$TMP/$name.err")"
  local sections
  sections="$(grep -c '^\[Tool [0-9]*\]' "$tools" || true)"
  # Two tools at start, one added.
  [ "$sections" -eq 3 ] || fail "$name: the autosave file holds $sections tools, not 3"
  [ -f "$ini" ] || fail "$name: no settings file was written: $(cat "$TMP/$name.err")"
  local s
  for s in General Options FormSettings FormResizer FormLens; do
    grep -q "^\[$s\]" "$ini" || fail "$name: the settings file lacks [$s]: $(cat "$ini")"
  done
  grep -qE '^Mode= *0' "$ini" || fail "$name: the settings file lacks the mode: $(cat "$ini")"
  [ "$wm" = 0 ] || grep -qE '^LensVisible=-1' "$ini" || fail "$name: the magnifier was not kept visible"
  if [ "$ending" = interrupt ]; then { kill -KILL "$xpid" && wait "$xpid"; } 2>/dev/null || true; fi
  echo "$name: exit code $code, $sections tools in the autosave file"
}

round interrupt-bare interrupt 0
round interrupt-wm interrupt 1
round server-bare server 0
round server-wm server 1
echo "ok"
