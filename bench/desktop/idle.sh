# Idle CPU of the program and the X server together, the magnifier hidden and the pointer
# resting on the bare desktop, in each mode with 1 tool and with 34 (33 stencils and a
# measurement tool). The reference is the
# X server alone over the same time before the program starts.
bench_idle() {
  local seconds="${IDLE_SECONDS:-10}" mode tools name=(Edit Template Pause)
  report "X server alone, nothing running" "$(cpu_percent "$seconds" "$XSERVER_PID") %" ""
  for tools in 1 34; do
    for mode in 0 1 2; do
      start_kelvaro "$mode" "$tools"
      xdotool mousemove 5 1075
      # Let the start settle: without a compositor the server repaints around a big shape.
      sleep "${IDLE_SETTLE:-6}"
      report "idle, ${name[$mode]} mode, $tools tool$([ "$tools" = 1 ] || echo s), program + X" \
        "$(cpu_percent "$seconds" "$KELVARO_PID" "$XSERVER_PID") %" "below 0.3 %"
      stop "$KELVARO_PID"
    done
  done
}
