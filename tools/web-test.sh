#!/usr/bin/env bash
# The browser build's CI check: builds the headless runner for WebAssembly
# (libraries from tools/web-libs.sh, cached by version) and runs level 1 with
# the autopilot under node; its report must equal the native build's byte for
# byte. Needs the native release build (tools/setup.sh) and Debian's emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcc >/dev/null || ! command -v node >/dev/null; then
  echo "web-test: skipped, emscripten (emcc) or node is not installed"
  exit 0
fi
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target skidpad

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# Level 1 to the win: the scenes with their frames, the log and the game time.
run=(--headless --quiet --scene 1 --seconds 100 --autopilot --assets "$PWD/assets")
build/release/skidpad "${run[@]}" --prefs "$out/native-prefs" --report "$out/native.json"
node --no-experimental-fetch build/web/skidpad.js "${run[@]}" --prefs "$out/web-prefs" --report "$out/web.json"
if ! cmp -s "$out/native.json" "$out/web.json"; then
  echo "web-test: the wasm report differs from the native one:"
  diff "$out/native.json" "$out/web.json" || true
  exit 1
fi
echo "web-test: level 1 report of the wasm build equals the native build's"

# The page in headless Chromium, played by touch like a phone.
cmake --build --preset web -j "$(nproc)" --target skidpad_page
if ! command -v chromium >/dev/null; then
  echo "web-test: browser test skipped, chromium is not installed"
  exit 0
fi
(cd tests/web && npm ci --no-audit --no-fund --silent)
node tests/web/browser_test.mjs build/web/page "$out"
