#!/usr/bin/env bash
# Speaks every line of the demo audio list (file<TAB>text) into a small MP3.
# Usage: make_audio.sh LIST OUTDIR
set -euo pipefail
list="$1"
out="$2"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
while IFS=$'\t' read -r file text; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  espeak-ng -v cmn -s 165 -w "$tmp/speech.wav" "$text"
  lame --quiet -b 32 -m m "$tmp/speech.wav" "$out/$file"
done <"$list"
touch "$out/.stamp"
