#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs one for a while:
#   tools/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   tools/fuzz.sh all SECONDS          each target in turn (what CI runs)
# TARGET is a fuzz/TARGET_fuzz.cpp name: json, scene, input_timeline, prefs...
# Seeds come from fuzz/corpus/TARGET (never written); what the run finds goes
# to build/fuzz/corpus/TARGET, crashes to build/fuzz/crashes/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: tools/fuzz.sh TARGET|all SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target="$1"
seconds="$2"
shift 2

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

run() {
  local name="$1"
  shift
  local binary="build/fuzz/fuzz/${name}_fuzz"
  if [ ! -x "$binary" ]; then
    echo "no fuzz target \"$name\" (fuzz/${name}_fuzz.cpp)" >&2
    exit 2
  fi
  local work="build/fuzz/corpus/$name" crashes="build/fuzz/crashes/$name"
  mkdir -p "$work" "$crashes"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len=16384
                 -artifact_prefix="$crashes/" -print_final_stats=1)
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
  echo "== fuzzing $name for ${seconds}s"
  "$binary" "${options[@]}" "$@" "$work" "${seeds[@]}"
}

if [ "$target" = all ]; then
  for source in fuzz/*_fuzz.cpp; do
    name="$(basename "$source" _fuzz.cpp)"
    run "$name" "$@"
  done
else
  run "$target" "$@"
fi
