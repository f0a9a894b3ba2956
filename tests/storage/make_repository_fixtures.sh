#!/usr/bin/env bash
# Writes the plugin repository archive that the repository's tests copy out
# of, with Info-ZIP's zip, into the folder given.
#   make_repository_fixtures.sh OUT_DIR
set -euo pipefail
out=$1
export LC_ALL=C TZ=UTC

rm -rf "$out"
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# --- plugins.zip: two help files (the English one large enough to be
# deflated), and a file at the archive's top level.
mkdir -p "$stage/help"
(
    cd "$stage"
    for i in $(seq 1 400); do printf 'English help page %04d\n' "$i"; done >help/en.chm
    printf 'Japanese help' >help/ja.chm
    printf 'top level' >readme.txt
    zip -q -X -r "$out/plugins.zip" help readme.txt
)
