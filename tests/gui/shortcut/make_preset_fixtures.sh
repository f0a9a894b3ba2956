#!/usr/bin/env bash
# Writes the archive of delivered presets that the preset tests read, with
# Info-ZIP's zip, into the folder given.
#   make_preset_fixtures.sh OUT_DIR
set -euo pipefail
out=$1
export LC_ALL=C TZ=UTC

rm -rf "$out"
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# --- presets.zip: the delivered "shortcut_settings" and two presets, one of
# them completed by the extension "ext", a preset that does not parse, and a
# document beside the preset folder that no preset name may reach.
mkdir -p "$stage/gui/shortcut" "$stage/extension/ext/gui/shortcut"
(
    cd "$stage"
    printf '{"features":["copies","duplex","color"],"factory_shortcuts":["Eco","Draft"],"order":["Draft","Eco"],"comment":"delivered"}' \
        >gui/shortcut/shortcut_settings.json
    printf '{"name":"Eco","name_id":"eco_name","settings":{"duplex":"on","color":"mono"}}' >gui/shortcut/eco.json
    printf '{"name":"Draft","settings":{"copies":"1"}}' >gui/shortcut/draft.json
    printf '{"comment":"from the extension"}' >extension/ext/gui/shortcut/eco.json
    printf '{"name": ' >gui/shortcut/broken.json
    printf '{"name":"outside"}' >gui/outside.json
    zip -q -X -r "$out/presets.zip" gui extension
)
