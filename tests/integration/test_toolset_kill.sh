# Tool-set saves killed at random moments, three hundred times: after every kill the file is
# the whole old set or the whole new one, and the next save leaves nothing else beside it.
source "$(dirname "$0")/lib.sh"

out="$(QT_QPA_PLATFORM=offscreen "$PROBE_TOOLSETS" kills "$TMP/sets" 300 2>"$TMP/kills.err")" ||
  fail "$(cat "$TMP/kills.err") $out"
echo "$out"
