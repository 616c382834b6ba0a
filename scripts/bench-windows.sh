#!/usr/bin/env bash
# Times the same battle (about 1000 shots) and the shots' draw pattern alone (1000 quads) both
# ways on this machine: the Linux build through our layer (OpenGL on Mesa's llvmpipe, headless)
# and the Windows build through Wine's Direct3D 9 (on llvmpipe too, on an Xvfb display). Prints
# the median and p99 frame time of both and their ratio (ours over Wine's) for each stage and
# texture order, with the load average before each pair of runs; the runs' own messages go to
# build/bench-windows.log.
#   bench-windows.sh [rounds]     (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-1}

cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target battle_bench shot_quad_bench material >/dev/null
bash scripts/build-windows.sh >/dev/null 2>&1
log=$PWD/build/bench-windows.log
: >"$log"

work=$(mktemp -d)
cleanup() {
  WINEPREFIX="$PWD/build-windows/wine" /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" WINEPREFIX="$PWD/build-windows/wine" WINEDLLOVERRIDES="mscoree,mshtml=" \
  WINEDEBUG=-all
[ -f "$WINEPREFIX/system.reg" ] || { /usr/lib/wine/wine64 wineboot --init; /usr/lib/wine/wineserver -w; }

# "M P": median and p99 from the first line that gives them.
figures() { sed -n 's/.*median *\([0-9.]*\) ms, p99 *\([0-9.]*\) ms, max.*/\1 \2/p' | head -1; }
# A run that misses its goals (exit status 3) still gives its figures.
run() { "$@" 2>>"$log" || [ $? -eq 3 ]; }

# One line: what, load, both figures and their ratios. The quads' median ratios are kept.
quadRatios=()
compare() {
  read -r ourMedian ourP99 <<<"$3"
  read -r wineMedian wineP99 <<<"$4"
  awk -v what="$1" -v l="$2" -v om="$ourMedian" -v op="$ourP99" -v wm="$wineMedian" -v wp="$wineP99" 'BEGIN {
    printf "%-26s load %s: ours median %.3f ms p99 %.3f ms; Wine median %.3f ms p99 %.3f ms; ratio median %.2f p99 %.2f\n",
      what, l, om, op, wm, wp, om / wm, op / wp }'
  [[ $1 == *quads* ]] && quadRatios+=("$(awk -v om="$ourMedian" -v wm="$wineMedian" 'BEGIN { print om / wm }')")
  return 0
}

for round in $(seq "$rounds"); do
  for stage in library outdoor; do
    load=$(cut -d' ' -f1-3 /proc/loadavg)
    ours=$(run build/tests/bench/battle_bench "$stage" gl | figures)
    theirs=$(cd build-windows && run /usr/lib/wine/wine64 ./battle_bench.exe "$stage" d3d9 | tr -d '\r' | figures)
    compare "round $round battle $stage" "$load" "$ours" "$theirs"
  done
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  ours=$(run build/tests/bench/shot_quad_bench)
  theirs=$(cd build-windows && run /usr/lib/wine/wine64 ./shot_quad_bench.exe | tr -d '\r')
  for order in "runs of 100" alternating; do
    compare "round $round quads $order" "$load" "$(grep "$order" <<<"$ours" | figures)" \
      "$(grep "$order" <<<"$theirs" | figures)"
  done
done
printf '%s\n' "${quadRatios[@]}" | sort -g | tail -1 | awk -v goal=0.25 '{
  printf "quads: worst median ratio to Wine %.2f, goal at most %.2f: %s\n", $1, goal, $1 <= goal ? "meets" : "misses" }'
