#!/usr/bin/env bash
# Sets up the machine (first time only), builds the plug-in and the benchmark,
# gives a benchmark printer a store folder, the sample configuration and a
# shared overlay folder (so that each event 100 reads the sealed device
# settings through the job-code library), and runs bench_overlay_pages under
# Wine. Extra arguments go to the benchmark (the number of pages, 100000
# unless given).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STAMPSHEET_BUILD:-$root/build}"

# STAMPSHEET_DEPS names dependencies set up elsewhere (another worktree's .deps).
deps_args=()
if [[ -n "${STAMPSHEET_DEPS:-}" ]]; then
  deps_args=(-DSTAMPSHEET_DEPS="$STAMPSHEET_DEPS")
else
  "$root/scripts/setup.sh"
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "${deps_args[@]}" >/dev/null
cmake --build "$build" --parallel --target stampsheet bench_overlay_pages sample_setup make_test_printer \
  shared_overlay_setup

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
"$root/tests/wine/prefix.sh" start "$WINEPREFIX"
trap '"$root/tests/wine/prefix.sh" stop "$WINEPREFIX"' EXIT

printer="StampSheet Bench Printer"
wine "$build/bin/make_test_printer.exe" "$printer" "StampSheetBench" >/dev/null
mkdir -p "$WINEPREFIX/drive_c/stampsheet-bench/forms"
wine "$build/bin/sample_setup.exe" "$printer" 'C:\stampsheet-bench\forms' >/dev/null
wine "$build/bin/shared_overlay_setup.exe" "$printer" 'C:\stampsheet-bench\shared' "$(winepath -w "$build/bin")" >/dev/null

wine "$build/bin/bench_overlay_pages.exe" "$(winepath -w "$build/bin/stmpui.dll")" "$printer" "$@" | tr -d '\r'
