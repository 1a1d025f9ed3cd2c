# The help pages lie beside the program: beside the built binary, and beside the installed
# one after an install, in both languages, each naming the program.
source "$(dirname "$0")/lib.sh"

folder="$(dirname "$KELVARO")"
for page in help_en.html help_de.html; do
  [ -s "$folder/$page" ] || fail "$page is missing beside the built program"
done
cmake --install "$folder" --prefix "$TMP/installed" >"$TMP/install.log" 2>&1 || fail "install failed: $(cat "$TMP/install.log")"
bin="$(dirname "$(find "$TMP/installed" -name kelvaro -type f | head -n 1)")"
[ -x "$bin/kelvaro" ] || fail "the program was not installed: $(cat "$TMP/install.log")"
for page in help_en.html help_de.html; do
  [ -s "$bin/$page" ] || fail "$page was not installed beside the program"
  grep -q "<title>Kelvaro" "$bin/$page" || fail "$page is not the program's help"
done
grep -q 'lang="de"' "$bin/help_de.html" || fail "help_de.html is not the German page"
echo "ok"
