# scripts/run without an X display says what to do and fails, before it builds anything.
source "$(dirname "$0")/lib.sh"

root="$(cd "$(dirname "$0")/../.." && pwd)"
status=0
env -u DISPLAY bash "$root/scripts/run" >"$TMP/run.out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "scripts/run succeeded without a display"
grep -q "no X display" "$TMP/run.out" || fail "unexpected message: $(cat "$TMP/run.out")"
echo "ok"
