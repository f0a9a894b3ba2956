#!/usr/bin/env bash
# Writes the read-only archive that ships beside the plug-in (the file
# "Archive_FileName" of the ini names) with Info-ZIP's zip, from the files
# beside this script: each file's path below this folder is its entry name
# (lower case, as the read-only store looks entries up).
#   make_archive.sh OUT_FILE
set -euo pipefail
out=$1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export LC_ALL=C TZ=UTC

rm -f "$out"
mkdir -p "$(dirname "$out")"
(
    cd "$here"
    zip -q -X -r "$out" plugin
)
