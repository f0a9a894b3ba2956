#!/usr/bin/env bash
# Sets up the machine (first time only), builds the plug-in and every test
# program, and runs all tests under Wine with a virtual display.
#   scripts/test.sh [ctest arguments...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STAMPSHEET_BUILD:-$root/build}"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" --parallel
ln -sfn "$build/compile_commands.json" "$root/compile_commands.json"

jobs=$(nproc)
# One display for the whole run: every Wine process of the run shares the
# prefix's wineserver and desktop, which must not outlive their display.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
