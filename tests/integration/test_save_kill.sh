# Saves killed at random moments: the file is always whole (the old generation or a new one)
# and, after the next save, no temporary file is left beside it. Half of the rounds use named
# temporary files throughout, as on a file system without unnamed ones.
source "$(dirname "$0")/lib.sh"

DIR="$TMP/saves"
mkdir -p "$DIR"
shopt -s nullglob
FILE="$DIR/Kelvaro.ini"
"$PROBE_FILES" write "$FILE" 1 >/dev/null || fail "the first save failed"

ROUNDS=250
last=$("$PROBE_FILES" check "$FILE") || fail "the first save is not whole"
caught=(0 0)  # kills that left a temporary file behind: unnamed, named
for ((i = 0; i < ROUNDS; i++)); do
  named=$((i % 2))
  before=("$DIR"/.Kelvaro.ini.kvtmp-*)
  KELVARO_NAMED_TEMPORARIES=$named "$PROBE_FILES" write "$FILE" >/dev/null 2>"$TMP/writer.err" &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 40)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ -s "$TMP/writer.err" ]; then fail "a save failed: $(cat "$TMP/writer.err")"; fi
  after=("$DIR"/.Kelvaro.ini.kvtmp-*)
  if [ "${after[*]}" != "${before[*]}" ] && [ "${#after[@]}" -ge "${#before[@]}" ]; then
    caught[$named]=$((caught[named] + 1))
  fi
  now=$("$PROBE_FILES" check "$FILE" 2>&1) || fail "after kill $i the file is not whole: $now"
  [ "$now" -ge "$last" ] || fail "after kill $i the file went back from generation $last to $now"
  last=$now
done
# Named temporary files show that the kills land inside saves; each was swept by the save
# of the next round.
[ "${caught[1]}" -gt 0 ] || fail "no kill landed inside a save: the test proves nothing"

"$PROBE_FILES" write "$FILE" 1 >/dev/null || fail "the save after the kills failed"
"$PROBE_FILES" check "$FILE" >/dev/null || fail "the last save is not whole"
others=$(find "$DIR" -mindepth 1 ! -name Kelvaro.ini)
[ -z "$others" ] || fail "left beside the file after the next save: $others"
echo "ok: $ROUNDS kills, generation $last; kills that left a temporary file:" \
  "${caught[0]} with unnamed, ${caught[1]} with named temporary files"
