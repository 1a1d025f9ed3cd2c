# One drag step of a stencil among 33 (five patterns each), program and X server together: the
# frontmost stencil is pressed at its middle and carried in small steps, one every 30 ms, by
# one xdotool process; the CPU of both over the steps, divided by their number. The same
# steps with the button up (the pointer crossing the sheet) and the drag of a lone stencil
# are measured beside it.
bench_drag() {
  local steps="${DRAG_STEPS:-200}" count
  for count in 33 1; do
    start_kelvaro 0 "$count" 2 585 315
    drag_steps "$count" "$steps" up
    drag_steps "$count" "$steps" down
    stop "$KELVARO_PID"
  done
}

# drag_steps COUNT STEPS up|down: the steps over the frontmost stencil of COUNT, with the
# button held (down) or not (up); prints the program's and the server's CPU per step.
drag_steps() {
  local count="$1" steps="$2" button="$3" sheet sx sy cx cy before after t0 t1 i args=()
  sheet="$(for id in $(xdotool search --onlyvisible --name '^Kelvaro Worksheet$'); do
    read -r x y w h < <(window_geometry "$id"); echo "$((w * h)) $x $y"
  done | sort -n | head -n 1)"
  read -r _ sx sy <<<"$sheet"
  # The frontmost stencil is the last of the set: 18 pixels further right for each before it.
  cx=$((sx + 585 + (count - 1 - count / 2) * 18)) cy=$((sy + 315))
  xdotool mousemove "$cx" "$cy"
  sleep 0.5
  [ "$button" = down ] && xdotool mousedown 1
  sleep 0.3
  for ((i = 1; i <= steps; i++)); do
    args+=(mousemove $((cx + (i % 40) * 3)) $((cy + (i % 20) * 2)) sleep 0.03)
  done
  before="$(cpu_ticks "$KELVARO_PID") $(cpu_ticks "$XSERVER_PID")"; t0="$(date +%s%N)"
  xdotool "${args[@]}"
  sleep 0.2
  after="$(cpu_ticks "$KELVARO_PID") $(cpu_ticks "$XSERVER_PID")"; t1="$(date +%s%N)"
  [ "$button" = down ] && xdotool mouseup 1
  sleep 0.3
  read -r p0 x0 <<<"$before"
  read -r p1 x1 <<<"$after"
  local what="pointer step over the sheet, no drag"
  [ "$button" = down ] && what="drag step"
  awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v n="$steps" -v hz="$HZ" -v what="$what" -v c="$count" \
    -v target="$([ "$button" = down ] && [ "$count" = 33 ] && echo "at most 2 ms")" \
    'BEGIN { printf "%-58s %-26s target %s\n", sprintf("%s, %d stencil%s, program + X", what, c, c == 1 ? "" : "s"),
             sprintf("%.2f ms (%.2f + %.2f)", 1000 * (p + x) / hz / n, 1000 * p / hz / n, 1000 * x / hz / n), target }'
}
