# Stored window placements that are turned inside out, far off the screen, not numbers at all
# or narrower than the window can be at the screen's edge: every restored window lies inside
# the screen, its window manager's frame included.
# Bare and under a window manager, whose frame is known only after the window is placed.
source "$(dirname "$0")/lib.sh"

read -r SW SH < <(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')

# outer ID: the window's rectangle with its frame: left top right bottom (exclusive)
outer() {
  local x y w h l=0 r=0 t=0 b=0 extents
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF }
    /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
    END { print x, y, w, h }')
  extents="$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')"
  [ -z "$extents" ] || read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}

# expect_inside NAME TITLE WM: polls until the window, framed where a window manager runs,
# lies inside the screen
expect_inside() {
  local id rect i
  id="$(find_window "$2" 10 | head -n 1)"
  for ((i = 0; i < 50; i++)); do
    if [ "$3" = 1 ] && ! xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
      sleep 0.1
      continue
    fi
    read -r -a rect < <(outer "$id")
    if ((rect[0] >= 0 && rect[1] >= 0 && rect[2] <= SW && rect[3] <= SH)); then
      echo "$1: '$2' at ${rect[*]}"
      return 0
    fi
    sleep 0.1
  done
  fail "$1: '$2' lies at ${rect[*]}, outside the screen 0 0 $SW $SH"
}

# round NAME WM SETTINGS
round() {
  local name="$1" wm="$2" config="$TMP/$1" pid i
  mkdir -p "$config/Kelvaro"
  printf '%b' "$3" >"$config/Kelvaro/Kelvaro.ini"
  XDG_CONFIG_HOME="$config" start "$name" "$KELVARO"
  pid=$LAST_PID
  expect_inside "$name" "Kelvaro - Edit" "$wm"
  expect_inside "$name" "Magnifier 4 X" "$wm"
  kill -TERM "$pid"
  wait "$pid" || fail "$name: the program ended with exit code $?"
}

inverted='[Options]\r\nLensVisible=-1\r\n[FormSettings]\r\nTop=1000\r\nBottom=0\r\n[FormLens]\r\nLeft=1100\r\nTop=1000\r\nRight=0\r\nBottom=0\r\n'
huge='[Options]\r\nLensVisible=-1\r\n[FormSettings]\r\nLeft=-5000\r\nTop=1000\r\nRight=1E400\r\nBottom=1E400\r\n[FormLens]\r\nLeft=100000\r\nTop=-100000\r\nRight=-1E400\r\nBottom=abc\r\n'

narrow='[Options]\r\nLensVisible=-1\r\n[FormSettings]\r\nLeft=1200\r\nTop=0\r\nRight=1279\r\nBottom=554\r\n[FormLens]\r\nLeft=1270\r\nTop=1010\r\nRight=1275\r\nBottom=1015\r\n'

round inverted-bare 0 "$inverted"
round huge-bare 0 "$huge"
round narrow-bare 0 "$narrow"
start openbox openbox --sm-disable
wait_for_window_manager
round inverted-wm 1 "$inverted"
round huge-wm 1 "$huge"
round narrow-wm 1 "$narrow"
echo "ok"
