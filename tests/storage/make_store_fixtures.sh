#!/usr/bin/env bash
# Writes the default-document archive that the read-only store's tests read,
# with Info-ZIP's zip, into the folder given.
#   make_store_fixtures.sh OUT_DIR
set -euo pipefail
out=$1
export LC_ALL=C TZ=UTC

rm -rf "$out"
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# --- defaults.zip: base documents, the extension "abc" completing one of them
# and standing alone for another, the extension "bad" that does not parse,
# a base document that does not parse, and a key that holds a dot.
mkdir -p "$stage/gui/main" "$stage/broken" "$stage/extension/abc/gui/main" "$stage/extension/abc/only" \
    "$stage/extension/bad/gui/main"
(
    cd "$stage"
    printf '{"source":"archive","a":1}' >settings.json
    printf '{"other":true}' >other.json
    printf '{"kind":"bak"}' >list.bak
    printf '{"screen":"main","a":1}' >gui/main/settings.json
    printf '{"b":2}' >extension/abc/gui/main/settings.json
    printf '{"from":"extension"}' >extension/abc/only/ext.json
    printf '{"c":' >extension/bad/gui/main/settings.json
    printf '{"a": }' >broken/bad.json
    zip -q -X -r "$out/defaults.zip" settings.json other.json list.bak gui broken extension
)
