#!/usr/bin/env bash
# Writes the read-only archive that ships beside the plug-in (the file
# "Archive_FileName" of the ini names) with Info-ZIP's zip, from the files
# beside this script: each file's path below this folder is its entry name
# (lower case, as the read-only store looks entries up). The image of the
# balloon icon that marks a locked setting (gui/img/balloon.bmp, an "i" on
# a blue disc) is drawn here.
#   make_archive.sh OUT_FILE
set -euo pipefail
out=$1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
export LC_ALL=C TZ=UTC
source "$here/bitmaps.sh"

staging="$(mktemp -d)"
trap 'rm -rf "$staging"' EXIT
cp -a "$here/plugin" "$staging/"
mkdir -p "$staging/gui/img"
bmp_drawn "$staging/gui/img/balloon.bmp" \
    '.....bbbbb.....' \
    '...bbbbbbbbb...' \
    '..bbbbbwwbbbb..' \
    '.bbbbbbwwbbbbb.' \
    '.bbbbbbbbbbbbb.' \
    'bbbbbbbbbbbbbbb' \
    'bbbbbwwwwbbbbbb' \
    'bbbbbbbwwbbbbbb' \
    'bbbbbbbwwbbbbbb' \
    'bbbbbbbwwbbbbbb' \
    '.bbbbbbwwbbbbb.' \
    '.bbbbbbwwbbbbb.' \
    '..bbbbwwwwbbb..' \
    '...bbbbbbbbb...' \
    '.....bbbbb.....'

rm -f "$out"
mkdir -p "$(dirname "$out")"
(
    cd "$staging"
    zip -q -X -r "$out" plugin gui
)
