# The screenshot command puts the worksheet's screen area on the clipboard as a picture of the
# worksheet window's size, pixel for pixel what the screen shows there once the magnifier and
# the cross-hair are gone; both were on the screen before and are back afterwards. Another
# program reads the same picture from the clipboard.
source "$(dirname "$0")/lib.sh"

start shoot "$PROBE_SCREENSHOT" shoot
wait_for_line shoot "ready" 20
out="$(cat "$TMP/shoot.out")"
sheet="$(sed -n 's/^sheet //p' <<<"$out")"
[ -n "$sheet" ] && [ "$sheet" != "0 0" ] || fail "no worksheet: $out"
grep -qx "shot $sheet" <<<"$out" || fail "the picture is not the worksheet's size: $out"
grep -qx "back lens 1 cross 1" <<<"$out" || fail "the magnifier or the cross-hair did not come back: $out"
grep -qx "mismatch 0" <<<"$out" || fail "the picture is not what the screen shows: $out"
differs="$(sed -n 's/^differs //p' <<<"$out")"
[ "${differs:-0}" -gt 100 ] || fail "the magnifier and cross-hair never showed on the screen: $out"

hash="$(sed -n 's/^hash //p' <<<"$out")"
clip="$("$PROBE_SCREENSHOT" readclip 2>/dev/null)"
[ "$clip" = "clip $sheet $hash" ] || fail "another program reads '$clip', expected 'clip $sheet $hash'"
echo "ok"
