#!/usr/bin/env bash
# Writes the archives of the help provider's and the driver-information
# report's tests, with Info-ZIP's zip, into the folder given:
#   repository.zip  the plugin repository: help files in English and German
#   defaults.zip    the read-only store: the help table and the fixed settings
#                   that name the private features
#   make_help_fixtures.sh OUT_DIR
set -euo pipefail
out=$1
export LC_ALL=C TZ=UTC

rm -rf "$out"
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

mkdir -p "$stage/repository/help"
(
    cd "$stage/repository"
    for i in $(seq 1 300); do printf 'English help page %04d\n' "$i"; done >help/en.chm
    printf 'Deutsche Hilfe' >help/de.chm
    zip -q -X -r "$out/repository.zip" help
)

mkdir -p "$stage/defaults/gui/help" "$stage/defaults/gui/main"
(
    cd "$stage/defaults"
    cat >gui/help/help.json <<'JSON'
{
    "dialog_a": "a.htm",
    "dialog_b": "b.htm",
    "dialog_*": "dialog.htm",
    "page_ok": "page_ok.htm",
    "cancel": "cancel.htm",
    "*_apply": "apply.htm"
}
JSON
    cat >gui/main/fixed_settings.json <<'JSON'
{
    "private_features": ["stm_password", "stm_pin", 7]
}
JSON
    zip -q -X -r "$out/defaults.zip" gui
)
