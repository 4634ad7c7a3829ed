#!/bin/sh
# Whole-process start: `wandora --offline --screenshot` with the big city
# (20,000 hotspots, 5,000 notes in 20 note types) against a city of the demo
# city's size, alternating, in one run. Prints each run and the medians.
#
#   bench/startup/whole_process_start.sh BUILD_DIR [RUNS]
set -eu
build=${1:?usage: whole_process_start.sh BUILD_DIR [RUNS]}
runs=${2:-5}
wandora="$build/src/app/wandora"
writer="$build/bench/startup/bench_startup"
for program in "$wandora" "$writer"; do
  [ -x "$program" ] || { echo "missing $program (build the targets wandora and bench_startup)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$writer" --write-home "$work/big" big
"$writer" --write-home "$work/demo" demo

# Milliseconds of one start, up to the screenshot being written.
one_start() {
  start=$(date +%s%N)
  QT_QPA_PLATFORM=offscreen "$wandora" --home "$1" --offline --screenshot "$work/shot.png" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

one_start "$work/demo" >/dev/null  # warms the file cache and the shader cache
: >"$work/big.ms"
: >"$work/demo.ms"
i=1
while [ "$i" -le "$runs" ]; do
  big=$(one_start "$work/big")
  demo=$(one_start "$work/demo")
  echo "run $i: big city $big ms, demo-size city $demo ms"
  echo "$big" >>"$work/big.ms"
  echo "$demo" >>"$work/demo.ms"
  i=$((i + 1))
done
big=$(median <"$work/big.ms")
demo=$(median <"$work/demo.ms")
awk -v b="$big" -v d="$demo" 'BEGIN { printf "whole-process start, median of the runs: big city %s ms, demo-size city %s ms, ratio %.2f (target <= 1.2)\n", b, d, b / d }'
