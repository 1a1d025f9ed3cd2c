# The program itself (not only scripts/run) without a usable X display: one plain line on the
# standard error that names what is missing, nothing on the standard output, and an error
# code; never the toolkit's abort.
source "$(dirname "$0")/lib.sh"

# A display number with no server behind it (local socket only: nothing leaves the machine).
n=4700
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

# case NAME EXPECTED-WORDS COMMAND...
case_() {
  local name="$1" words="$2" code=0
  shift 2
  "$@" >"$TMP/$name.out" 2>"$TMP/$name.err" </dev/null || code=$?
  [ "$code" -ne 0 ] || fail "$name: exit code 0"
  [ "$code" -lt 128 ] || fail "$name: died of signal $((code - 128)): $(cat "$TMP/$name.err")"
  [ ! -s "$TMP/$name.out" ] || fail "$name: wrote to the standard output: $(cat "$TMP/$name.out")"
  [ "$(wc -l <"$TMP/$name.err")" -eq 1 ] || fail "$name: not one line: $(cat "$TMP/$name.err")"
  grep -q -- "$words" "$TMP/$name.err" || fail "$name: the line does not say '$words': $(cat "$TMP/$name.err")"
  echo "$name: exit code $code: $(cat "$TMP/$name.err")"
}

case_ unset "DISPLAY is not set" env -u DISPLAY "$KELVARO"
case_ empty "DISPLAY is not set" env DISPLAY= "$KELVARO"
case_ no-server "cannot open the X display \":$n\"" env DISPLAY=":$n" "$KELVARO"
case_ argument "cannot open the X display \":$n\"" "$KELVARO" -display ":$n"
echo "ok"
