#!/usr/bin/env bash
# Builds the browser page (cmake --preset web) and serves it on this machine
# for a person to open: tools/web.sh [PORT]  (default 8018), then
# http://127.0.0.1:PORT/ ; the address may carry options: ?--scene=1
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target skidpad_page
exec node tests/web/serve.mjs build/web/page "${1:-8018}"
