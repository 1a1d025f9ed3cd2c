# Helpers for the whole-program tests. Each test gets an empty HOME and runtime folder, and
# every process it starts is stopped when it ends.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
  echo "these tests need an X server: run them through scripts/test (xvfb-run)" >&2
  exit 1
fi
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8

TMP="$(mktemp -d)"
export HOME="$TMP/home" XDG_RUNTIME_DIR="$TMP/run" XDG_CONFIG_HOME="$TMP/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
PIDS=()

cleanup() {
  local pid
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# start NAME CMD... : runs CMD in the background with its output in $TMP/NAME.out
start() {
  local name="$1"
  shift
  "$@" >"$TMP/$name.out" 2>"$TMP/$name.err" &
  PIDS+=($!)
  LAST_PID=$!
}

# wait_for_line NAME LINE [SECONDS]
wait_for_line() {
  local i
  for ((i = 0; i < ${3:-10} * 10; i++)); do
    grep -qxF "$2" "$TMP/$1.out" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "'$2' never appeared in the output of $1: $(cat "$TMP/$1.out" "$TMP/$1.err" 2>/dev/null)"
}

# wait_for_window_manager: waits, at most 5 s, until a window manager has announced itself on
# the root window (openbox sets _NET_SUPPORTING_WM_CHECK once it manages the screen)
wait_for_window_manager() {
  local i
  for ((i = 0; i < 50; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
}

count_lines() { grep -cxF "$2" "$TMP/$1.out" || true; }

# find_window TITLE [SECONDS]: prints the ids of visible windows with exactly that title
find_window() {
  local i ids
  for ((i = 0; i < ${2:-10} * 10; i++)); do
    ids="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)"
    if [ -n "$ids" ]; then
      echo "$ids"
      return 0
    fi
    sleep 0.1
  done
  fail "no visible window titled '$1' appeared"
}

# expect_drag NAME X1 Y1 X2 Y2: NAME (a probe_drag target) saw one left-button drag, pressed
# at (X1, Y1), moved with the button held to (X2, Y2) and released there; waits for the
# release a few seconds.
expect_drag() {
  local i events
  for ((i = 0; i < 30; i++)); do
    grep -q '^release' "$TMP/$1.out" && break
    sleep 0.1
  done
  events="$(grep -E '^(press|move|release)' "$TMP/$1.out" || true)"
  [ "$(head -n 1 <<<"$events")" = "press $2 $3" ] || fail "first event: $(head -n 1 <<<"$events") (all: $events)"
  [ "$(tail -n 1 <<<"$events")" = "release $4 $5" ] || fail "last event: $(tail -n 1 <<<"$events") (all: $events)"
  grep -qx "move $4 $5" <<<"$events" || fail "no move to the end corner with the button held: $events"
  [ "$(grep -c '^press' <<<"$events")" = 1 ] && [ "$(grep -c '^release' <<<"$events")" = 1 ] ||
    fail "not one press and one release: $events"
}
