# The real program with a magnifier that was visible at the last exit, bare and under openbox
# with picom: from the first moment all of them are on the screen the magnifier lies above the
# worksheet and its frame window, detached and attached to the pointer. Under the window
# manager the magnifier is a tool window without minimise, maximise or close: detached its
# title bar names the factor, attached it has none and no title at all (never the toolkit's
# own name for an untitled window).
source "$(dirname "$0")/lib.sh"

# The window ids bottom to top: the window manager's stacking list, or the root's children
# without one (mapped or not).
stack_ids() {
  if [ "$1" = wm ]; then
    xprop -root -notype _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g'
  else
    xwininfo -root -children | awk '/^ +0x/ { print $1 }' | tac | tr '\n' ' '
  fi
}

# Our mapped top-level windows bottom to top as "ID NAME" lines. Which of them are mapped is
# asked window by window after the order: a sample counts only when the order is the same
# before and after those asks (a window still unmapped at the first look may be stacked anew
# before it maps), else it is taken again.
stack() {
  local id ids again try
  for ((try = 0; try < 20; try++)); do
    ids="$(stack_ids "$1")"
    local lines=()
    for id in $ids; do
      xwininfo -id "$id" 2>/dev/null | grep -q IsViewable || continue
      xprop -id "$id" WM_CLASS 2>/dev/null | grep -qi kelvaro || continue
      lines+=("$((id)) $(xprop -id "$id" -notype WM_NAME 2>/dev/null | sed -n 's/^WM_NAME = "\(.*\)"$/\1/p' || true)")
    done
    again="$(stack_ids "$1")"
    if [ "$ids" = "$again" ]; then
      ((${#lines[@]} == 0)) || printf '%s\n' "${lines[@]}"
      return
    fi
  done
  fail "$1: the stacking never held still for a look"
}

run() {  # MODE STICKED
  local mode="$1" sticked="$2" lens="" i line
  mkdir -p "$XDG_CONFIG_HOME/Kelvaro"
  printf '[Options]\r\nLensVisible=-1\r\nLensSticked=%s\r\n' "$sticked" >"$XDG_CONFIG_HOME/Kelvaro/Kelvaro.ini"
  rm -f "$XDG_CONFIG_HOME/Kelvaro/Kelvaro Tools.ini"
  xdotool mousemove 640 600
  start kelvaro "$KELVARO"
  local pid=$LAST_PID seen=0
  # Every look while the magnifier and the worksheet are both shown, from the first one on.
  for ((i = 0; i < 100 && seen < 10; i++)); do
    local order names
    order="$(stack "$mode")"
    names="$(cut -d' ' -f2- <<<"$order" | tr '\n' '|')"
    if [ "$sticked" = 0 ]; then lens="$(grep -m1 ' Magnifier 4 X$' <<<"$order" | cut -d' ' -f1 || true)"
    else lens="$(grep -m1 -E '^[0-9]+ $' <<<"$order" | cut -d' ' -f1 || true)"; fi
    if [ -n "$lens" ] && grep -q ' Kelvaro Worksheet$' <<<"$order"; then
      seen=$((seen + 1))
      # Nothing of the worksheet (titled after the program alone while the magnifier is
      # restored) or its frame above the magnifier.
      sed -n "/^$lens /,\$p" <<<"$order" | tail -n +2 | grep -qE '^[0-9]+ Kelvaro( Worksheet)?$' &&
        fail "$mode, attached $sticked: the magnifier lies below the worksheet or its frame: $names"
    fi
    sleep 0.05
  done
  [ "$seen" -ge 10 ] || fail "$mode, attached $sticked: the magnifier and the worksheet never both showed: $(stack "$mode")"
  if [ "$mode" = wm ]; then
    local props
    props="$(xprop -id "$lens" -notype _NET_WM_WINDOW_TYPE _NET_WM_ALLOWED_ACTIONS _MOTIF_WM_HINTS WM_NAME _NET_WM_NAME _NET_FRAME_EXTENTS)"
    grep -q '_NET_WM_WINDOW_TYPE = _NET_WM_WINDOW_TYPE_TOOLBAR, _NET_WM_WINDOW_TYPE_UTILITY' <<<"$props" ||
      fail "attached $sticked: not a tool window: $props"
    ! grep -qE '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE)' <<<"$props" ||
      fail "attached $sticked: minimise or maximise offered: $props"
    # Motif: flags, functions, decorations; neither close, minimise nor maximise anywhere.
    read -r _ functions decorations _ < <(sed -n 's/^_MOTIF_WM_HINTS = //p' <<<"$props" | tr -d ',')
    (( (functions & 0x38) == 0 && (decorations & 0x70) == 0 )) ||
      fail "attached $sticked: Motif hints offer buttons: $functions $decorations"
    read -r left right top bottom < <(sed -n 's/^_NET_FRAME_EXTENTS = //p' <<<"$props" | tr -d ',')
    if [ "$sticked" = 0 ]; then
      grep -q '^WM_NAME = "Magnifier 4 X"' <<<"$props" || fail "detached: $props"
      (( top > left )) || fail "detached: no title bar ($left $right $top $bottom)"
    else
      grep -qE '^WM_NAME = ("")?$' <<<"$props" && grep -qE '^_NET_WM_NAME = ("")?$' <<<"$props" ||
        fail "attached: a title where there is none: $props"
      (( top == left )) || fail "attached: a title bar ($left $right $top $bottom)"
    fi
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "ok $mode, attached $sticked"
}

run bare 0
run bare -1
start openbox openbox --sm-disable
wait_for_window_manager
start picom picom
sleep 0.5
run wm 0
run wm -1
