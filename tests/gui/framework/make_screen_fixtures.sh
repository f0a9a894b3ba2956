#!/usr/bin/env bash
# Writes the read-only store archive of the screen tests (the test dialog's
# layout modules and delivered presets of one setting) with Info-ZIP's zip, from the fixture files beside this
# script.
#   make_screen_fixtures.sh OUT_DIR
set -euo pipefail
out=$1
fixtures="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fixtures"
export LC_ALL=C TZ=UTC

rm -rf "$out"
mkdir -p "$out"
(
    cd "$fixtures"
    zip -q -X -r "$out/screens.zip" gui
)
