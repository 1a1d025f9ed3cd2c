# Without the Windows fonts (the program then draws the symbol font's glyphs itself), the
# panels' delete buttons show their cross whole: each small black mark at the right edge of
# the main window is the same upside down and mirrored. The fonts are hidden from the
# program alone, in a mount namespace of its own.
source "$(dirname "$0")/lib.sh"

FONTS=/usr/share/wine/fonts
mkdir -p "$TMP/nofonts"
if [ ! -d "$FONTS" ]; then
  start main "$KELVARO"
elif unshare -m sh -c "mount --bind '$TMP/nofonts' '$FONTS'" 2>/dev/null; then
  start main unshare -m sh -c "mount --bind '$TMP/nofonts' '$FONTS' && exec \"\$0\"" "$KELVARO"
else
  echo "skipped: cannot hide $FONTS from the program in a mount namespace here (needs root)"
  exit 0
fi
window="$(find_window "Kelvaro - Edit" 10 | head -n 1)"

# marks: every black blob of 4 to 12 pixels each way in the last 50 columns of the window's
# picture: its place and its rows, top to bottom.
marks() {
  xwd -silent -id "$window" | xwdtopnm 2>/dev/null | pnmnoraw >"$TMP/main.pnm"
  awk '
  NR == 2 { w = $1; h = $2; next }
  NR <= 3 { next }
  { for (i = 1; i <= NF; i++) v[n++] = $i }
  END {
    for (p = 0; p < w * h; p++) dark[p] = (v[3 * p] < 40 && v[3 * p + 1] < 40 && v[3 * p + 2] < 40)
    for (y = 0; y < h; y++) for (x = w - 50; x < w; x++) {
      p = y * w + x
      if (!dark[p] || seen[p]) continue
      top = 0; stack[top++] = p; seen[p] = 1; cnt = 0
      minx = x; maxx = x; miny = y; maxy = y
      while (top > 0) {
        q = stack[--top]; qx = q % w; qy = int(q / w); member[cnt++] = q
        if (qx < minx) minx = qx; if (qx > maxx) maxx = qx
        if (qy < miny) miny = qy; if (qy > maxy) maxy = qy
        for (dy = -1; dy <= 1; dy++) for (dx = -1; dx <= 1; dx++) {
          nx = qx + dx; ny = qy + dy
          if (nx < w - 50 || nx >= w || ny < 0 || ny >= h) continue
          r = ny * w + nx
          if (dark[r] && !seen[r]) { seen[r] = 1; stack[top++] = r }
        }
      }
      bw = maxx - minx + 1; bh = maxy - miny + 1
      if (bw < 4 || bw > 12 || bh < 4 || bh > 12) continue
      out = ""
      for (yy = miny; yy <= maxy; yy++) {
        row = ""
        for (xx = minx; xx <= maxx; xx++) row = row (dark[yy * w + xx] ? "#" : ".")
        out = out (out == "" ? "" : " ") row
      }
      print minx, miny, out
    }
  }' "$TMP/main.pnm"
}
# The panels are painted shortly after the window shows.
for ((i = 0; i < 50; i++)); do
  marks="$(marks)"
  [ "$(grep -c . <<<"$marks")" -ge 2 ] && break
  sleep 0.1
done
count=0
while read -r x y rows; do
  [ -n "$x" ] || continue
  count=$((count + 1))
  read -r -a r <<<"$rows"
  n=${#r[@]}
  for ((i = 0; i < n; i++)); do
    mirrored="$(rev <<<"${r[i]}")"
    [ "${r[i]}" = "${r[n - 1 - i]}" ] && [ "${r[i]}" = "$mirrored" ] ||
      fail "the mark at $x,$y is not a whole cross: $rows"
  done
  echo "cross at $x,$y: $rows"
done <<<"$marks"
[ "$count" -ge 2 ] || fail "found $count delete crosses, not the two panels' ones: $marks"
echo "ok"
