#!/usr/bin/env bash
# Sets up, builds and plays the game: in a window when there is a display,
# otherwise a headless demo drive of level 1 that prints what happens and
# writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/skidpad "$@"
fi
echo "No display: the autopilot drives level 1 for 75 seconds: one lap, gems on the way, the halfway gate opens the finish, and the finish opens the Win screen (its Next button would release level 2)."
exec build/release/skidpad --headless --scene 1 --autopilot --seconds 75 \
  --watch ButtonSettings::releasedLevelStatic \
  --screenshot demo-screenshot.png --screenshot-at 30 --report demo-report.json "$@"
