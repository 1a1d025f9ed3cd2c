#!/bin/bash
# Every pattern of the catalogue drawn through a stencil into a picture (the picture is the
# one to open and compare by eye; here it must at least be written and hold every pattern).
source "$(dirname "$0")/lib.sh"

out="$TMP/stencils.png"
result="$("$PROBE_STENCILS" "$out")" || fail "probe_stencils failed"
[ -s "$out" ] || fail "no picture written"
case "$result" in
  patterns=19\ items=*) ;;
  *) fail "unexpected probe output: $result" ;;
esac
echo "ok: $result"
