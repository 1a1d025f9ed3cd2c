# The program killed at each system call of its exit writes in turn (the autosave file, then
# the settings file), never at random: a preloaded shim counts the calls that write into the
# settings folder and kills the process just before call N. After every kill each file is
# exactly the old generation or the whole new one (new exactly when its rename was made),
# and the next run of the program writes both whole and leaves nothing else in the folder.
source "$(dirname "$0")/lib.sh"

# run DIR [KILL-AT]: starts the program on the settings folder of DIR (on the offscreen
# platform: the exit writes need no display, and many starts at once would crowd the X
# server's queue of new connections), waits until it catches SIGTERM, ends it as a logout
# would (SIGTERM) and prints its exit code
run() {
  local dir="$1" at="${2:-0}" pid i caught code=0
  mkdir -p "$dir/run"
  chmod 700 "$dir/run"
  HOME="$dir" XDG_CONFIG_HOME="$dir/config" XDG_RUNTIME_DIR="$dir/run" QT_QPA_PLATFORM=offscreen \
    KILLSHIM_DIR="$dir/config/Kelvaro" KILLSHIM_AT="$at" KILLSHIM_LOG="$dir/calls" \
    LD_PRELOAD="$KILLSHIM" "$KELVARO" >"$dir/out" 2>"$dir/err" &
  pid=$!
  # The handler comes before the main window; a signal that finds it waits for the loop.
  # (Until the shell's child has become the program, its mask is the shell's.)
  for ((i = 0; i < 300; i++)); do
    caught=""
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null || true)" = "$PROGRAM" ] &&
      caught="$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
    [ -n "$caught" ] && (((0x$caught >> 14) & 1)) && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  ((i < 300)) || echo "SIGTERM not caught after 15 s" >>"$dir/err"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || code=$?
  echo "$code"
}

# Every line but the time of writing.
timeless() { grep -av '^Time=' "$1" || true; }

# state FILE OLD NEW: old, new, or what else the file is
state() {
  if cmp -s "$1" "$2"; then
    echo old
  elif [ -f "$1" ] && [ "$(timeless "$1")" = "$(timeless "$3")" ]; then
    echo new
  else
    echo "neither: $(head -c 300 "$1" 2>/dev/null | tr '\r\n' '  ')"
  fi
}

PROGRAM="$(readlink -f "$KELVARO")"
AUTOSAVE="Kelvaro Tools.ini"
SETTINGS="Kelvaro.ini"

# The generation the program writes from a first start, and an older one that differs from
# what the next exit writes: a comment that the autosave does not keep, a stored value that
# the settings file corrects.
ref="$TMP/reference"
[ "$(run "$ref")" = 0 ] || fail "the reference run failed: $(cat "$ref/err")"
mkdir -p "$TMP/old"
{ printf '; an earlier generation\r\n'; cat "$ref/config/Kelvaro/$AUTOSAVE"; } >"$TMP/old/$AUTOSAVE"
sed 's/^TransparencyEditMode=.*/TransparencyEditMode= 120\r/' "$ref/config/Kelvaro/$SETTINGS" >"$TMP/old/$SETTINGS"
grep -q '^TransparencyEditMode= 120' "$TMP/old/$SETTINGS" || fail "no old settings file could be made"

fresh() {
  mkdir -p "$1/config/Kelvaro"
  cp "$TMP/old/$AUTOSAVE" "$TMP/old/$SETTINGS" "$1/config/Kelvaro/"
}

# The exit writes without a kill: the calls to kill at, and the new generation.
full="$TMP/full"
fresh "$full"
[ "$(run "$full")" = 0 ] || fail "the run without a kill failed: $(cat "$full/err")"
calls=$(wc -l <"$full/calls")
[ "$calls" -gt 0 ] || fail "the shim counted no call of the exit writes"
mapfile -t renames < <(awk '/rename over the file/ { print $1 }' "$full/calls")
[ "${#renames[@]}" = 2 ] || fail "not two renames among the exit writes: $(cat "$full/calls")"
new="$full/config/Kelvaro"
[ "$(state "$new/$AUTOSAVE" "$TMP/old/$AUTOSAVE" "$new/$AUTOSAVE")" = new ] &&
  ! cmp -s "$new/$AUTOSAVE" "$TMP/old/$AUTOSAVE" || fail "the autosave file did not change"
grep -q '^TransparencyEditMode= 95' "$new/$SETTINGS" || fail "the settings file did not change: $(cat "$new/$SETTINGS")"

# One kill per call, five programs at a time, each followed by a run without a kill.
round() {
  local n="$1" dir="$TMP/kill$1" code auto set left after
  fresh "$dir"
  code="$(run "$dir" "$n")"
  auto="$(state "$dir/config/Kelvaro/$AUTOSAVE" "$TMP/old/$AUTOSAVE" "$new/$AUTOSAVE")"
  set="$(state "$dir/config/Kelvaro/$SETTINGS" "$TMP/old/$SETTINGS" "$new/$SETTINGS")"
  left="$(find "$dir/config/Kelvaro" -mindepth 1 ! -name "$AUTOSAVE" ! -name "$SETTINGS" | wc -l)"
  mv "$dir/err" "$dir/err.kill"
  rm -f "$dir/calls"
  after="$(run "$dir")"
  {
    echo "$n|$(sed -n "${n}p" "$full/calls" | cut -d' ' -f2-)|$code|$auto|$set|$left|$after"
    echo "  $(state "$dir/config/Kelvaro/$AUTOSAVE" "$TMP/old/$AUTOSAVE" "$new/$AUTOSAVE")" \
      "$(state "$dir/config/Kelvaro/$SETTINGS" "$TMP/old/$SETTINGS" "$new/$SETTINGS")" \
      "$(find "$dir/config/Kelvaro" -mindepth 1 ! -name "$AUTOSAVE" ! -name "$SETTINGS" | wc -l)"
  } >"$dir/result"
}
for ((n = 1; n <= calls; n += 5)); do
  for ((m = n; m < n + 5 && m <= calls; m++)); do round "$m" & done
  wait
done

printf '%-5s %-26s %-8s %-9s %-9s %s\n' kill "before the call" autosave settings "left" "next run"
for ((n = 1; n <= calls; n++)); do
  IFS='|' read -r _ kind code auto set left after <"$TMP/kill$n/result"
  read -r auto2 set2 left2 < <(sed -n 2p "$TMP/kill$n/result")
  printf '%-5s %-26s %-8s %-9s %-9s %s\n' "$n" "$kind" "$auto" "$set" "$left file(s)" \
    "$auto2 $set2, $left2 left, exit $after"
  [ "$code" = 137 ] ||
    fail "kill $n: the program was not killed at call $n (exit code $code): $(cat "$TMP/kill$n/err.kill")"
  expectAuto=old expectSet=old
  [ "$n" -gt "${renames[0]}" ] && expectAuto=new
  [ "$n" -gt "${renames[1]}" ] && expectSet=new
  [ "$auto" = "$expectAuto" ] || fail "kill $n ($kind): the autosave file is $auto, not $expectAuto"
  [ "$set" = "$expectSet" ] || fail "kill $n ($kind): the settings file is $set, not $expectSet"
  [ "$after" = 0 ] || fail "kill $n: the next run failed (exit code $after)"
  [ "$auto2" = new ] && [ "$set2" = new ] || fail "kill $n: after the next run the files are $auto2 and $set2"
  [ "$left2" = 0 ] || fail "kill $n: the next run left $left2 other file(s) in the folder"
done
echo "ok: $calls kill points"
