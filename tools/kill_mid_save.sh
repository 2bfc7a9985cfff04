#!/usr/bin/env bash
# Kills a preference writer mid-save 1,000 times (or $1 times) and checks that
# no save is ever lost or damaged. Builds the release preset's tool first.
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
cmake --preset release >/dev/null
cmake --build --preset release --target prefs_kill_loop >/dev/null
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
build/release/prefs_kill_loop --dir "$dir/prefs" --kills "$kills"
