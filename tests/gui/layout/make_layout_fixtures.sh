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

# le32, bmp: the bitmaps of the builder tests are drawn as the shipped ones.
source "$here/../../../layouts/bitmaps.sh"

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
