# Idle CPU of the program and the X server together, the magnifier hidden and the pointer
# resting on the bare desktop, in each mode with 1 and with 34 stencils. The reference is the
# X server alone over the same time before the program starts.
bench_idle() {
  local seconds="${IDLE_SECONDS:-10}" mode tools name
  report "X server alone, nothing running" "$(cpu_percent "$seconds" "$XSERVER_PID") %" ""
  for tools in 1 34; do
    for mode in 0 1 2; do
      name=(Edit Template Pause)
      start_kelvaro "$mode" "$tools"
      xdotool mousemove 5 1075
      sleep 2
      report "idle, ${name[$mode]} mode, $tools tools, program + X" \
        "$(cpu_percent "$seconds" "$KELVARO_PID" "$XSERVER_PID") %" "below 0.3 %"
      stop "$KELVARO_PID"
    done
  done
}
