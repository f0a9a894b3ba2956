#!/usr/bin/env bash
# Writes the read-only store archive that the layout tests read, with
# Info-ZIP's zip, from the fixture files beside this script.
#   make_layout_fixtures.sh OUT_DIR
set -euo pipefail
out=$1
fixtures="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fixtures"
export LC_ALL=C TZ=UTC

rm -rf "$out"
mkdir -p "$out"
# Layout modules under test/layout (one of them does not parse), the module
# that "layout:" references read under gui/layout, and two plain documents
# for "local:" references.
(
    cd "$fixtures"
    zip -q -X -r "$out/layout.zip" test gui refs top.json
)
