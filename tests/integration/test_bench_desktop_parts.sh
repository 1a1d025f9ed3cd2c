# bench/desktop.sh sources every bench/desktop/<name>.sh and then calls bench_<name>: a file
# there that runs something when sourced, or defines no such function, breaks every desktop
# benchmark. Each file is sourced here as desktop.sh does, with an X server, a program and a
# pointer mover that would all show if anything ran.
source "$(dirname "$0")/lib.sh"

root="$(cd "$(dirname "$0")/../.." && pwd)"
marker="$TMP/ran"
cat >"$TMP/kelvaro" <<EOF
#!/usr/bin/env bash
touch "$marker"
EOF
chmod +x "$TMP/kelvaro"
mkdir -p "$TMP/bin"
for tool in xdotool Xvfb xzoom cc sleep; do
  printf '#!/usr/bin/env bash\ntouch "%s"\n' "$marker" >"$TMP/bin/$tool"
  chmod +x "$TMP/bin/$tool"
done

count=0
for file in "$root"/bench/desktop/*.sh; do
  name="$(basename "$file" .sh)"
  out="$(cd "$TMP" && PATH="$TMP/bin:$PATH" BUILD="$TMP" bash -c '
    set -u
    source "$1" </dev/null
    declare -F "bench_$2" >/dev/null || { echo "defines no bench_$2"; exit 1; }
  ' _ "$file" "$name" 2>&1)" || fail "bench/desktop/$name.sh: $out"
  [ -z "$out" ] || fail "bench/desktop/$name.sh printed when sourced: $out"
  [ ! -e "$marker" ] || fail "bench/desktop/$name.sh started something when sourced"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no parts found under bench/desktop"
echo "ok: $count desktop benchmark parts only define their functions"
