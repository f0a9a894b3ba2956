#!/usr/bin/env bash
# Sets up the machine (first time only), builds the plug-in and the
# benchmarks, gives a benchmark printer a store folder, the sample
# configuration and a shared overlay folder (so that each event 100 reads the
# sealed device settings through the job-code library), and runs under Wine
# bench_overlay_pages, then bench_overlay_dialogs (its dialogs on a virtual
# display when there is none). Extra arguments go to bench_overlay_pages (the
# number of pages, 100000 unless given); STAMPSHEET_BENCH_OPENS sets the
# opens of each overlay dialog (40 unless given).
# Exits non-zero when a benchmark does (a file-read goal missed, or what it
# measures could not run); time ratios are reported, not asserted.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STAMPSHEET_BUILD:-$root/build}"

if [[ -z "${STAMPSHEET_BENCH_BUILT:-}" ]]; then
  # STAMPSHEET_DEPS names dependencies set up elsewhere (another worktree's .deps).
  deps_args=()
  if [[ -n "${STAMPSHEET_DEPS:-}" ]]; then
    deps_args=(-DSTAMPSHEET_DEPS="$STAMPSHEET_DEPS")
  else
    "$root/scripts/setup.sh"
  fi
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" "${deps_args[@]}" >/dev/null
  cmake --build "$build" --parallel --target stampsheet bench_overlay_pages bench_overlay_dialogs sample_setup \
    make_test_printer shared_overlay_setup
fi
# The Wine server started below must not outlive the display of the dialogs.
if [[ -z "${DISPLAY:-}" ]]; then
  exec env STAMPSHEET_BENCH_BUILT=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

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

library_w="$(winepath -w "$build/bin/stmpui.dll")"
status=0
wine "$build/bin/bench_overlay_pages.exe" "$library_w" "$printer" "$@" | tr -d '\r' || status=$?
echo
wine "$build/bin/bench_overlay_dialogs.exe" "$library_w" "$printer" "${STAMPSHEET_BENCH_OPENS:-40}" | tr -d '\r' ||
  status=$?
exit "$status"
