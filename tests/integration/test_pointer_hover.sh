# Hover on a real display, under a window manager and with the real window-under-point lookup:
# the pointer over a button gives it its hover outline on the screen, moving off takes it away;
# a small button grows under the pointer; the lookup names the button, its form, and another
# program's window by that window's id; the foreground window is ours until the other's.
source "$(dirname "$0")/lib.sh"

# pixel_at X Y: the screen's pixel as RRGGBB.
pixel_at() { "$PROBE_POINTER" pixel "$1" "$2"; }

# wait_for_last NAME PREFIX LINE: waits until the last line starting with PREFIX is LINE.
wait_for_last() {
  local i
  for ((i = 0; i < 50; i++)); do
    [ "$(grep "^$2" "$TMP/$1.out" | tail -n 1)" = "$3" ] && return 0
    sleep 0.1
  done
  fail "expected '$3', last was '$(grep "^$2" "$TMP/$1.out" | tail -n 1)'"
}

# wait_for_prefix NAME PREFIX: waits for a line starting with PREFIX.
wait_for_prefix() {
  local i
  for ((i = 0; i < 50; i++)); do
    grep -q "^$2" "$TMP/$1.out" && return 0
    sleep 0.1
  done
  fail "no '$2' line from $1"
}
start openbox openbox --sm-disable
wait_for_window_manager

start probe "$PROBE_POINTER" hover
wait_for_line probe ready
wait_for_prefix probe "button "
sleep 0.5  # where the window manager finally put it
read -r _ left top right bottom < <(grep '^button ' "$TMP/probe.out" | tail -n 1)
mid=$(((top + bottom) / 2))

xdotool mousemove $(((left + right) / 2)) $mid
sleep 0.1
xdotool mousemove $(((left + right) / 2 + 1)) $mid
wait_for_last probe "under " "under button"
wait_for_last probe "hover " "hover 1"
sleep 0.2
[ "$(pixel_at "$left" "$mid")" = "ff0000" ] || fail "no hover outline on the screen: $(pixel_at "$left" "$mid")"

xdotool mousemove $((left - 20)) $mid
wait_for_last probe "under " "under form"
wait_for_last probe "hover " "hover 0"
sleep 0.2
[ "$(pixel_at "$left" "$mid")" = "c0c0c0" ] || fail "the hover outline stayed: $(pixel_at "$left" "$mid")"

# The small button at (200, 100) of the form grows under the pointer and shrinks back.
xdotool mousemove $((left - 50 + 210)) $((top - 50 + 110))
wait_for_last probe "small " "small 28"
xdotool mousemove $((left - 20)) $mid
wait_for_last probe "small " "small 20"
wait_for_last probe "foreground " "foreground ours"

# Another program's window, away from the probe's, which the window manager activates.
start other xmessage -geometry 300x100+700+600 -name otherprogram "another program"
other_id="$(find_window otherprogram)"
sleep 0.5
xdotool mousemove 850 650
wait_for_last probe "under " "under foreign $other_id"
xdotool windowactivate "$other_id" 2>/dev/null || true
wait_for_last probe "foreground " "foreground other"
xdotool mousemove $(((left + right) / 2)) $mid
wait_for_last probe "under " "under button"
echo "ok"
