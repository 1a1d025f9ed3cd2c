# Stacking without activating, bare and under a window manager: a window put directly below
# another (its owned window between the two), raised with its owned window above it, and a
# window shown without taking the focus; an override-redirect line the window manager never
# sees.
source "$(dirname "$0")/lib.sh"

declare -A NAME
# Our windows, bottom to top, by name.
order() {
  local ids id out=""
  if [ "$1" = wm ]; then
    ids="$(xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')"
  else
    ids="$(xwininfo -root -children | awk '/^ +0x/ { print $1 }' | tac)"
  fi
  for id in $ids; do
    id=$((id))
    [ -n "${NAME[$id]:-}" ] && out+="${NAME[$id]}"
  done
  echo "$out"
}

expect_order() {  # MODE WANTED STEP
  local i got
  for ((i = 0; i < 20; i++)); do
    got="$(order "$1")"
    [ "$got" = "$2" ] && return 0
    sleep 0.1
  done
  fail "$1, $3: stacking $got, wanted $2 (bottom to top)"
}

run() {  # MODE
  local mode="$1" line
  NAME=()
  rm -f "$TMP/cmd"
  mkfifo "$TMP/cmd"
  start "stack_$mode" bash -c 'exec "$0" stack <"$1"' "$PROBE_WINDOWS" "$TMP/cmd"
  local probe=$LAST_PID
  exec 3>"$TMP/cmd"
  for ((i = 0; i < 50 && $(grep -c '^id ' "$TMP/stack_$mode.out") < 4; i++)); do sleep 0.1; done
  while read -r _ n id; do NAME[$id]=$n; done < <(grep '^id ' "$TMP/stack_$mode.out")
  expect_order "$mode" ADBC "shown (D owned by A)"
  echo "insert C A" >&3
  expect_order "$mode" CADB "C inserted after A"
  echo "raise A" >&3
  expect_order "$mode" CBAD "A raised"
  echo "insert A C" >&3
  expect_order "$mode" ADCB "A inserted after C"
  echo "topmost A" >&3
  expect_order "$mode" CBAD "A made topmost"
  echo "raise B" >&3
  expect_order "$mode" CBAD "B raised under topmost A"
  if [ "$mode" = wm ]; then
    local active
    active="$(xprop -root -notype _NET_ACTIVE_WINDOW | sed 's/.*# //')"
    echo quiet >&3
    for ((i = 0; i < 50 && $(grep -c '^id E ' "$TMP/stack_$mode.out") < 1; i++)); do sleep 0.1; done
    line="$(grep '^id E ' "$TMP/stack_$mode.out")" || fail "no window E"
    NAME[${line##* }]=E
    expect_order "$mode" CBEAD "E shown without activation, below topmost A"
    [ "$(xprop -root -notype _NET_ACTIVE_WINDOW | sed 's/.*# //')" = "$active" ] ||
      fail "showing without activation moved the focus"
  fi
  exec 3>&-
  wait "$probe" 2>/dev/null || true

  # The override-redirect line.
  rm -f "$TMP/cmd"
  mkfifo "$TMP/cmd"
  start "line_$mode" bash -c 'exec "$0" line <"$1"' "$PROBE_WINDOWS" "$TMP/cmd"
  exec 3>"$TMP/cmd"
  for ((i = 0; i < 50 && $(grep -c '^id ' "$TMP/line_$mode.out") < 1; i++)); do sleep 0.1; done
  line="$(grep '^id ' "$TMP/line_$mode.out")" || fail "no line window"
  local id="${line##* }"
  for ((i = 0; i < 30; i++)); do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && break
    sleep 0.1
  done
  xwininfo -id "$id" | grep -q "Override Redirect State: yes" || fail "$mode: the line is managed"
  xwininfo -id "$id" | grep -q -- "-geometry 1x300+300+100" ||
    fail "$mode: the line is not where it was put: $(xwininfo -id "$id" | grep geometry)"
  if [ "$mode" = wm ]; then
    xprop -root -notype _NET_CLIENT_LIST | grep -qi "$(printf '0x%x' "$id")" &&
      fail "the window manager lists the line"
  fi
  exec 3>&-
  wait "$LAST_PID" 2>/dev/null || true
}

run bare
start openbox openbox --config-file /dev/null
wait_for_window_manager
run wm
echo ok
