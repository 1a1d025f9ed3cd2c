# The magnifier under openbox with picom: the window manager frames and places its window,
# the compositor draws the screen (lens_checks.sh says what is checked).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lens_checks.sh"
start openbox openbox --sm-disable
for ((i = 0; i < 50; i++)); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
start picom picom --backend xrender --config /dev/null
# The compositor takes a moment to redirect the screen, longer on a busy machine.
sleep 1.5
SETTLE=1.2
lens_checks
