#!/usr/bin/env bash
# Sets up, builds and runs every test (ctest, in parallel), then the tests
# that cross threads under ThreadSanitizer (the tsan preset: the core and
# those tests only, so it stays quick).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh release
ctest --preset release -j "$(nproc)" "$@"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)"
ctest --preset tsan -j "$(nproc)" "$@"
