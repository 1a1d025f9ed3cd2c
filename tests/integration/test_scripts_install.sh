# scripts/run installs and builds only what running the program needs; scripts/test installs
# and builds everything the suite needs. Both run in a copy of the scripts with stand-in
# apt-get, dpkg-query, cmake, ctest and xvfb-run that record what they are asked.
source "$(dirname "$0")/lib.sh"

root="$(cd "$(dirname "$0")/../.." && pwd)"
sandbox="$TMP/clone"
mkdir -p "$sandbox" "$TMP/bin"
cp -r "$root/scripts" "$sandbox/scripts"
log="$TMP/calls.log"
export CALLS_LOG="$log"

# Every package counts as missing; every command only says what it was asked.
cat >"$TMP/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
exit 1
EOF
cat >"$TMP/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "apt-get $*" >>"$CALLS_LOG"
EOF
cat >"$TMP/bin/cmake" <<'EOF'
#!/usr/bin/env bash
echo "cmake $*" >>"$CALLS_LOG"
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    -B) build="$2"; shift ;;
    --build) build="$2"; mkdir -p "$build"
      printf '#!/usr/bin/env bash\necho "kelvaro started $*" >>"$CALLS_LOG"\n' >"$build/kelvaro"
      chmod +x "$build/kelvaro"; shift ;;
  esac
  shift
done
# A configure run leaves its cache, with the option it was given.
if grep -q -- ' -S ' <<<" $(tail -n 1 "$CALLS_LOG") "; then
  mkdir -p "$build"
  tests=ON
  grep -q -- '-DKELVARO_TESTS=OFF' <<<"$(tail -n 1 "$CALLS_LOG")" && tests=OFF
  echo "KELVARO_TESTS:BOOL=$tests" >"$build/CMakeCache.txt"
fi
EOF
# As root, so that no sudo is asked for.
printf '#!/usr/bin/env bash\necho 0\n' >"$TMP/bin/id"
for tool in ctest xvfb-run; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"$CALLS_LOG"\n' "$tool" >"$TMP/bin/$tool"
done
chmod +x "$TMP/bin/"*
export PATH="$TMP/bin:$PATH"

installed() { grep '^apt-get .*install' "$log" | sed 's/.*--no-install-recommends//' | tr ' ' '\n' | grep -v '^$'; }
test_only=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool openbox picom netpbm clang)
run_needs=(cmake qt6-base-dev libx11-dev fonts-wine qt6-translations-l10n xdg-utils)

# scripts/run on a fresh clone.
: >"$log"
DISPLAY=:99 bash "$sandbox/scripts/run" --first >"$TMP/run.out" 2>&1 || fail "scripts/run failed: $(cat "$TMP/run.out")"
for pkg in "${test_only[@]}"; do
  ! installed | grep -qx "$pkg" || fail "scripts/run installs the test package $pkg"
done
for pkg in "${run_needs[@]}"; do
  installed | grep -qx "$pkg" || fail "scripts/run does not install $pkg"
done
grep -q '^cmake -S .*-DKELVARO_TESTS=OFF' "$log" || fail "scripts/run configures the tests: $(cat "$log")"
grep '^cmake --build' "$log" | grep -q -- '--target kelvaro' || fail "scripts/run builds more than the program: $(cat "$log")"
grep -q '^kelvaro started --first$' "$log" || fail "scripts/run did not start the program: $(cat "$log")"

# scripts/test after it: everything, with the tests switched back on.
: >"$log"
bash "$sandbox/scripts/test" >"$TMP/test.out" 2>&1 || fail "scripts/test failed: $(cat "$TMP/test.out")"
for pkg in "${test_only[@]}" "${run_needs[@]}"; do
  installed | grep -qx "$pkg" || fail "scripts/test does not install $pkg"
done
grep -q "^cmake -S .* -B $sandbox/build .*-DKELVARO_TESTS=ON" "$log" || fail "scripts/test leaves the tests off: $(cat "$log")"
if grep "^cmake --build $sandbox/build" "$log" | grep -q -- '--target'; then
  fail "scripts/test builds only some targets: $(cat "$log")"
fi
grep -q '^xvfb-run .* ctest ' "$log" || fail "scripts/test ran no suite: $(cat "$log")"

# No package is listed twice.
dups="$(cat "$sandbox"/scripts/packages*.txt | sed 's/#.*//' | tr -d '[:blank:]' | grep -v '^$' | sort | uniq -d)"
[ -z "$dups" ] || fail "packages listed twice: $dups"
echo "ok"
