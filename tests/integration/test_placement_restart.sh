# Under a window manager, a window placement saved at exit and restored at the next start
# keeps its size: the saved rectangle includes the frame, so the restored window must not
# grow by the frame with every start, nor move by it. The magnifier keeps its place as well.
# On a first start (nothing saved) the main window fits its panels exactly as without a window
# manager: the frame comes on top and is not taken out of the list.
source "$(dirname "$0")/lib.sh"

# Without a window manager there is no frame: the saved height is the fitted client height.
bareHeight() {
  local config="$TMP/bare" pid ini main
  ini="$config/Kelvaro/Kelvaro.ini"
  XDG_CONFIG_HOME="$config" start kelvaro0 "$KELVARO"
  pid=$LAST_PID
  main="$(find_window 'Kelvaro - Edit' 10 | head -n 1)"
  sleep 1
  "$XCLOSE" "$main"
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then fail "the bare run did not end"; fi
  echo $(($(sed -n '/^\[FormSettings\]/,/^\[/p' "$ini" | sed -n 's/^Bottom= *//p' | tr -d '\r ') -
    $(sed -n '/^\[FormSettings\]/,/^\[/p' "$ini" | sed -n 's/^Top= *//p' | tr -d '\r ')))
}
fitted=$(bareHeight)

start openbox openbox --sm-disable
wait_for_window_manager

INI="$XDG_CONFIG_HOME/Kelvaro/Kelvaro.ini"
mkdir -p "$(dirname "$INI")"
printf '[Options]\nLensVisible=-1\n' >"$INI"

# key SECTION KEY: the value as written, without blanks
key() { sed -n "/^\[$1\]/,/^\[/p" "$INI" | sed -n "s/^$2= *//p" | tr -d '\r '; }

run_once() {
  start "kelvaro$1" "$KELVARO"
  local pid=$LAST_PID main
  main="$(find_window 'Kelvaro - Edit' 10 | head -n 1)"
  find_window 'Magnifier 4 X' 10 >/dev/null
  sleep 1
  clientHeight[$1]=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x//p')
  "$XCLOSE" "$main"
  for ((i = 0; i < 100; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then fail "run $1 did not end"; fi
  [ ! -s "$TMP/kelvaro$1.err" ] || fail "run $1 wrote to the terminal: $(cat "$TMP/kelvaro$1.err")"
  lens[$1]="$(key FormLens Left) $(key FormLens Top) $(key FormLens Right) $(key FormLens Bottom)"
  mainHeight[$1]=$(($(key FormSettings Bottom) - $(key FormSettings Top)))
  mainWidth[$1]=$(($(key FormSettings Right) - $(key FormSettings Left)))
  mainPlace[$1]="$(key FormSettings Left) $(key FormSettings Top)"
}

declare -a lens mainHeight mainWidth mainPlace clientHeight
run_once 1
[ "${clientHeight[1]}" -eq "$fitted" ] ||
  fail "on a first start under a window manager the main window is ${clientHeight[1]} high, not $fitted"
run_once 2
run_once 3
[ "${lens[1]}" = "${lens[3]}" ] || fail "the magnifier moved or grew: ${lens[1]} / ${lens[2]} / ${lens[3]}"
[ "${mainHeight[1]}" -eq "${mainHeight[3]}" ] ||
  fail "the main window's height went ${mainHeight[1]}, ${mainHeight[2]}, ${mainHeight[3]}"
[ "${mainWidth[1]}" -eq "${mainWidth[3]}" ] ||
  fail "the main window's width went ${mainWidth[1]}, ${mainWidth[2]}, ${mainWidth[3]}"
[ "${mainPlace[1]}" = "${mainPlace[2]}" ] && [ "${mainPlace[2]}" = "${mainPlace[3]}" ] ||
  fail "the main window moved: ${mainPlace[1]} / ${mainPlace[2]} / ${mainPlace[3]}"
echo "ok"
