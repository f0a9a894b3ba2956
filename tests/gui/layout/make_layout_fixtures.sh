#!/usr/bin/env bash
# Writes the read-only store archive that the layout tests read, with
# Info-ZIP's zip, from the fixture files beside this script (or those of
# FIXTURE_DIR, for the overlay dialogs' tests), the layouts the plug-in
# ships and the small bitmaps of the builder tests, drawn here.
#   make_layout_fixtures.sh OUT_DIR [FIXTURE_DIR]
set -euo pipefail
out=$1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
fixtures="${2:-$here/fixtures}"
fixtures="$(cd "$fixtures" && pwd)"
shipped="$here/../../../layouts/plugin"
export LC_ALL=C TZ=UTC

rm -rf "$out"
mkdir -p "$out/staging"

# A 32-bit little-endian word as printf escapes.
le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
}

# bmp FILE WIDTH HEIGHT RED GREEN BLUE: a 24-bit bitmap filled with the
# colour inside a one-pixel magenta frame (the top left pixel's colour, which
# the controls draw transparent).
bmp() {
    local file=$1 width=$2 height=$3 fill row x y
    fill=$(printf '\\x%02x\\x%02x\\x%02x' "$6" "$5" "$4")
    local frame='\xff\x00\xff'
    local stride=$(((width * 3 + 3) / 4 * 4))
    local padding=""
    for ((x = width * 3; x < stride; x++)); do padding+='\x00'; done
    {
        printf "BM$(le32 $((54 + stride * height)))\\x00\\x00\\x00\\x00$(le32 54)"
        printf "$(le32 40)$(le32 "$width")$(le32 "$height")\\x01\\x00\\x18\\x00$(le32 0)$(le32 $((stride * height)))"
        printf "$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
        for ((y = 0; y < height; y++)); do
            row=""
            for ((x = 0; x < width; x++)); do
                if ((x == 0 || y == 0 || x == width - 1 || y == height - 1)); then row+=$frame; else row+=$fill; fi
            done
            printf "$row$padding"
        done
    } >"$file"
}

cp -R "$fixtures/." "$out/staging/"
# The layouts the plug-in ships, in their own folder beside the fixtures
# there (the second gallery opens the shipped balloon dialog).
cp -R "$shipped" "$out/staging/"
img="$out/staging/gui/img"
mkdir -p "$img"
# The balloon icon's image, the per-value icons of the gallery's mode
# setting (each with its "_disabled" variant), a fixed image with its
# right-to-left variant and an image button's face.
bmp "$img/balloon.bmp" 15 15 255 200 0
bmp "$img/gallery_mode.bmp" 16 16 128 128 128
bmp "$img/gallery_mode_disabled.bmp" 16 16 200 200 200
bmp "$img/gallery_mode_fast.bmp" 16 16 0 160 0
bmp "$img/gallery_mode_fast_disabled.bmp" 16 16 150 220 150
bmp "$img/gallery_mode_slow.bmp" 16 16 0 0 200
bmp "$img/gallery_logo.bmp" 40 20 0 120 200
bmp "$img/gallery_logo_reverse.bmp" 40 20 200 120 0
bmp "$img/gallery_face.bmp" 20 14 220 40 40

# The layout tests' fixtures: layout modules under test/layout (one of them
# does not parse), the module that "layout:" references read under
# gui/layout, the UI position documents and images under gui, two plain
# documents for "local:" references, and the shipped layouts with the second
# gallery under plugin/stampsheet/gui/layout. The overlay dialogs' fixtures
# put their test layouts beside the shipped ones.
(
    cd "$out/staging"
    zip -q -X -r "$out/layout.zip" .
)
rm -rf "$out/staging"
