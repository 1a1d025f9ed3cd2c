# The magnifier under openbox with picom: the window manager frames and places its window,
# the compositor draws the screen (lens_checks.sh says what is checked).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lens_checks.sh"
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender --config /dev/null
# The compositor takes a moment to redirect the screen, longer on a busy machine.
sleep 1.5
SETTLE=1.2
lens_checks
