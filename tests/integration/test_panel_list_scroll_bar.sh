# The real program with more tools than its panel list shows, bare and under openbox with
# picom: the list's scroll bar is a bar one can click, and holding its up arrow scrolls on
# and on until the button is released.
source "$(dirname "$0")/lib.sh"

run() {
  local where="$1"
  start probe "$PROBE_PANEL_LIST"
  local pid=$LAST_PID
  wait_for_line probe ready
  read -r _ ax ay < <(grep '^add ' "$TMP/probe.out")
  # Two tools more than the list shows, so that the bar has some way to go.
  local more=2
  for ((n = 0; n < 14 && more > 0; n++)); do
    grep -q '^bar enabled' "$TMP/probe.out" && more=$((more - 1))
    xdotool mousemove "$ax" "$ay" click 1
    sleep 0.3
  done
  sleep 0.5
  read -r _ _ x y w h < <(grep '^bar enabled' "$TMP/probe.out" | tail -n 1)
  [ -n "${w:-}" ] || fail "$where: the scroll bar never came on: $(cat "$TMP/probe.out")"
  [ "$w" -ge 12 ] || fail "$where: the scroll bar is $w pixels wide"
  [ "$h" -gt $((3 * w)) ] || fail "$where: the scroll bar is $h pixels high"

  # The newest panel is in view, so the list stands at its end. The up arrow held for a
  # second: one step at once, then a step on every tick of the repeat clock after the first
  # repeat's delay.
  sleep 0.3
  local before steps
  before="$(grep -c '^scroll ' "$TMP/probe.out" || true)"
  xdotool mousemove $((x + w / 2)) $((y + w / 2))
  sleep 0.2
  xdotool mousedown 1
  sleep 1.2
  xdotool mouseup 1
  sleep 0.3
  steps=$(($(grep -c '^scroll ' "$TMP/probe.out" || true) - before))
  [ "$steps" -ge 8 ] || fail "$where: a held arrow gave $steps steps: $(grep '^scroll' "$TMP/probe.out" | tr '\n' ' ')"
  # Released: no further step.
  sleep 0.4
  [ $(($(grep -c '^scroll ' "$TMP/probe.out") - before)) -eq "$steps" ] || fail "$where: the bar went on after the release"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  rm -rf "$XDG_CONFIG_HOME/Kelvaro"
}

run bare

start openbox openbox --sm-disable
wait_for_window_manager
start picom picom --backend xrender --config /dev/null
sleep 1
run openbox
echo "ok"
