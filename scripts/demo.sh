#!/usr/bin/env bash
# The main job: sets up the machine (first time only), builds the plug-in and
# shows what it offers a host.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STAMPSHEET_BUILD:-$root/build}"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" --parallel --target stampsheet dll_probe

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
"$root/tests/wine/prefix.sh" start "$WINEPREFIX"
trap '"$root/tests/wine/prefix.sh" stop "$WINEPREFIX"' EXIT
wine "$build/bin/dll_probe.exe" "$(winepath -w "$build/bin/stmpui.dll")"
