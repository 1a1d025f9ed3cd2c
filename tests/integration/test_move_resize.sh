# Moving and sizing a window from each edge and corner, by the window manager's move/resize
# request (openbox) and by the layer's own pointer following (no window manager); the size
# limits of the window procedure hold, and the procedure sees the moves and sizes.
source "$(dirname "$0")/lib.sh"

ask() {  # COMMAND PREFIX: sends the command and prints the probe's next line starting with PREFIX
  local before i
  before="$(grep -c "^$2" "$TMP/$PROBE_NAME.out" || true)"
  echo "$1" >&3
  for ((i = 0; i < 50; i++)); do
    [ "$(grep -c "^$2" "$TMP/$PROBE_NAME.out" || true)" -gt "$before" ] && break
    sleep 0.05
  done
  grep "^$2" "$TMP/$PROBE_NAME.out" | tail -1
}

run() {  # MODE
  local mode="$1"
  PROBE_NAME="size_$mode"
  rm -f "$TMP/cmd"
  mkfifo "$TMP/cmd"
  start "$PROBE_NAME" bash -c 'exec "$0" size <"$1"' "$PROBE_WINDOWS" "$TMP/cmd"
  exec 3>"$TMP/cmd"
  find_window "Probe size" >/dev/null
  # edge, pointer movement, expected change of left top right bottom (m: at the minimum size)
  local case
  for case in "move 40 -30 40 -30 40 -30" "left -40 10 -40 0 0 0" "top 5 25 0 25 0 0" \
    "right 30 7 0 0 30 0" "bottom 3 -30 0 0 0 -30" "topleft -20 -10 -20 -10 0 0" \
    "topright 20 -10 0 -10 20 0" "bottomleft 10 20 10 0 0 20" "bottomright -400 -300 0 0 m m"; do
    read -r edge dx dy el et er eb <<<"$case"
    ask reset done >/dev/null
    ask "edge $edge" done >/dev/null
    local start got
    start="$(ask rect rect)"
    read -r _ l t r b <<<"$start"
    xdotool mousemove 350 300 sleep 0.05 mousedown 1 sleep 0.1 \
      mousemove -- $((350 + dx / 2)) $((300 + dy / 2)) sleep 0.05 \
      mousemove -- $((350 + dx)) $((300 + dy)) sleep 0.1 mouseup 1
    local want i
    [ "$el" = m ] && el=$((r - 120 - l))
    [ "$et" = m ] && et=$((b - 80 - t))
    [ "$er" = m ] && er=$((l + 120 - r))
    [ "$eb" = m ] && eb=$((t + 80 - b))
    want="rect $((l + el)) $((t + et)) $((r + er)) $((b + eb))"
    for ((i = 0; i < 20; i++)); do
      got="$(ask rect rect)"
      [ "$got" = "$want" ] && break
      sleep 0.05
    done
    [ "$got" = "$want" ] || fail "$mode, $edge by $dx,$dy: $start became $got, wanted $want"
    read -r _ moves sizes <<<"$(ask messages messages)"
    [ $((moves + sizes)) -gt 0 ] || fail "$mode, $edge: the window procedure saw no move or size"
  done
  exec 3>&-
  wait "$LAST_PID" 2>/dev/null || true
}

run bare
start openbox openbox --config-file /dev/null
wait_for_window_manager
run wm
echo ok
