#!/usr/bin/env bash
# Sets up, builds and plays the game: in a window when there is a display,
# otherwise a headless demo drive that prints what happens and writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/skidpad "$@"
fi
echo "No display: running the headless demo drive."
exec build/release/skidpad --headless --seconds 20 --report demo-report.json "$@"
