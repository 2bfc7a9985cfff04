#!/usr/bin/env bash
# Sets up, builds and runs every test (ctest, in parallel).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release
ctest --preset release -j "$(nproc)" "$@"
tools/web-test.sh
