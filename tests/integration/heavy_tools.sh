# heavy_tools COUNT [LINE_WIDTH [CX CY]]: prints a tool-set file of COUNT tools: up to 33
# stencils of five patterns each (both spirals, "Section multiple", "Rectangle multiple",
# "Ellipse multiple"), 600 x 400 pixels, fanned out across the screen around (CX, CY) (960,
# 540 unless told; the worksheet's own pixels) and each turned a little further; LINE_WIDTH 0 draws them dotted, 2 (the
# default) solid. With 34, a measurement tool comes first: a kind's hidden first panel takes
# one of the 34 places, so only both kinds together fill them. The whole-program tests and
# bench/desktop.sh share it.
heavy_tools() {
  awk -v n="$1" -v lw="${2:-2}" -v cx="${3:-960}" -v cy="${4:-540}" 'BEGIN {
    split("14 15 7 10 13", id, " ")
    first = 1
    if (n > 33) printf "[Tool %d]\nType=1\n", first++
    for (i = 0; i < n && i < 33; i++) {
      x = cx + (i - int(n / 2)) * 18
      printf "[Tool %d]\nType=0\n", first + i
      printf "RectBoundTop=%d\nRectBoundRight=%d\nRectBoundBottom=%d\nRectBoundLeft=%d\n", cy - 200, x + 300, cy + 200, x - 300
      printf "RotationAngle=%.2f\nColor=65535\nLineWidth=%d\n", i * 0.15, lw
      for (k = 1; k <= 5; k++) printf "PatternID%d=%d\nPatternPreRotation%d=0\n", k, id[k], k
    }
  }'
}
