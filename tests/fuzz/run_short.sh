#!/usr/bin/env bash
# Runs every fuzzer for a few seconds over its seed corpus (a copy, so the
# checked-in corpus only changes by hand) and prints executions and time per
# target. Exit status is non-zero when a fuzzer found a crash; its input is
# left in the working folder to be kept as a regression case.
#   run_short.sh FUZZ_BIN_DIR CORPUS_DIR [SECONDS]
set -euo pipefail
# Absolute paths: each fuzzer runs inside the working folder.
bin="$(cd "$1" && pwd)"
corpus="$(cd "$2" && pwd)"
seconds="${3:-5}"
work="$(mktemp -d /tmp/wandora-fuzz-XXXXXX)"
status=0
for target in page_command content_markup json_reader zip_reader property_list polyline record_mapping \
    gpx_track; do
  mkdir -p "$work/$target"
  cp -r "$corpus/$target/." "$work/$target/"
  log="$work/$target.log"
  if (cd "$work" && "$bin/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=1024 -max_len=65536 \
        -print_final_stats=1 "$work/$target" >"$log" 2>&1); then
    result=ok
  else
    result="FAILED (see $log)"
    status=1
  fi
  runs="$(grep -m1 'stat::number_of_executed_units' "$log" | awk '{print $2}' || true)"
  echo "fuzz_$target: ${runs:-?} executions in ${seconds} s: $result"
done
[ "$status" -eq 0 ] && rm -rf "$work"
exit "$status"
