#!/usr/bin/env bash
# The main job: sets up the machine (first time only), builds the plug-in and
# the stand-in host, gives a demo printer two named overlays as a user would,
# a preset and a shared overlay folder, and prints a job through the host four
# times, showing per page which
# overlay the plug-in placed and whether under or over the page's content.
# Then it opens each of the plug-in's dialogs through the host, saves a
# screenshot of each while it is shown and cancels it; once more right to
# left. Without a display it runs itself again under a virtual one.
# Exits non-zero when set-up, build or the sample configuration fails, or
# when the host fails once it has reached the plug-in's entry points.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${STAMPSHEET_BUILD:-$root/build}"

if [[ -z "${STAMPSHEET_DEMO_BUILT:-}" ]]; then
  "$root/scripts/setup.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" --parallel --target stampsheet stampsheet_host sample_setup make_test_printer dll_probe \
    shared_overlay_setup
fi
# The dialogs need a display; the Wine server started below must not outlive
# it, so the whole run goes under the one virtual display.
if [[ -z "${DISPLAY:-}" ]]; then
  exec env STAMPSHEET_DEMO_BUILT=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export WINEPREFIX="$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
"$root/tests/wine/prefix.sh" start "$WINEPREFIX"
trap '"$root/tests/wine/prefix.sh" stop "$WINEPREFIX"' EXIT

printer="StampSheet Demo Printer"
# Windows programs print CR LF line ends.
win() { wine "$@" | tr -d '\r'; }
heading() { printf '\n=== %s ===\n' "$1"; }

library="$build/bin/stmpui.dll"
library_w="$(winepath -w "$library")"
heading "What the plug-in library offers"
win "$build/bin/dll_probe.exe" "$library_w"

heading "Printer \"$printer\" with its store folder"
win "$build/bin/make_test_printer.exe" "$printer" "StampSheetDemo"
echo "installed"

forms_w='C:\stampsheet-demo\forms'
heading "Sample configuration: two user overlays and a preset, with their form files"
win "$build/bin/sample_setup.exe" "$printer" "$forms_w"

shared_w='C:\stampsheet-demo\shared'
heading "Shared overlay folder: forms for everyone, named in the printer's sealed device settings"
win "$build/bin/shared_overlay_setup.exe" "$printer" "$shared_w" "$(winepath -w "$build/bin")"

logs="$build/demo"
mkdir -p "$logs"
failed=0

# run LABEL TITLE HOST-ARGUMENTS...: one print job through the host; the
# whole host output goes to $logs/run-LABEL.log, the page lines to the screen.
run() {
  local label=$1 title=$2
  shift 2
  local log="$logs/run-$label.log"
  heading "($label) $title"
  local status=0
  wine "$build/bin/stampsheet_host.exe" "$library_w" "$printer" "$@" >"$log" 2>&1 || status=$?
  tr -d '\r' <"$log" >"$log.tmp" && mv "$log.tmp" "$log"
  grep -E '^(activate hook|create job handler|printing|page [0-9]+:|hook point|outside the pages|job value|stampsheet_host: )' "$log" |
    sed 's/^/  /' || true
  local pages
  pages=$(sed -nE \
    -e 's/^page ([0-9]+): overlay "([^"]*)" (under|over) the content.*/page \1 \2 \3/p' \
    -e 's/^page ([0-9]+): no overlay/page \1 none/p' "$log" | paste -sd ',' - | sed 's/,/, /g')
  if [[ $status -ne 0 ]]; then
    echo "summary ($label): FAILED, stampsheet_host exit status $status (full output: $log)"
    failed=1
  else
    echo "summary ($label): ${pages:-no pages reported} (full output: $log)"
  fi
}

run a 'Support level "0": one overlay on every page, under the content' \
  --level 0 --pages 3 \
  --set stm_print=on --set stm_namestring=Confidential --set "stm_filepath=$forms_w\\Confidential.ppo" \
  --set stm_bringtofront=off --set stm_firstpageonly=off

run b 'Support level "0": over the content, first page only' \
  --level 0 --pages 3 \
  --set stm_print=on --set stm_namestring=Draft --set "stm_filepath=$forms_w\\Draft.ppo" \
  --set stm_bringtofront=on --set stm_firstpageonly=on

run c 'Support level "1", a form per page: 1 Confidential, 2 Draft, 3 and later none' \
  --level 1 --pages 4 \
  --set stm_print=on --set stm_select=selectforeachpage --set stm_bringtofront_on_all_pages=off \
  --set stm_enable_1st_page=on --set stm_namelist_refer_1st_page=Confidential \
  --set "stm_filepath_refer_1st_page=$forms_w\\Confidential.ppo" \
  --set stm_enable_2nd_page=on --set stm_namelist_refer_2nd_page=Draft \
  --set "stm_filepath_refer_2nd_page=$forms_w\\Draft.ppo" \
  --set stm_enable_3rd_page=off

run d 'Support level "0": the shared overlay "Approved.ppo" from the shared folder, over the content' \
  --level 0 --pages 2 \
  --set stm_print=on --set stm_namelist=shared_Approved.ppo --set stm_namestring=Approved.ppo \
  --set "stm_filepath=$shared_w\\Approved.ppo" --set stm_bringtofront=on --set stm_firstpageonly=off
if [[ -f "$logs/run-d.log" ]]; then
  echo "summary (d): shared entries the plug-in listed: $(grep -oE '^ +choice "shared_[^"]*"' "$logs/run-d.log" |
    sort -u | sed -E 's/^ +choice //' | paste -sd ',' - | sed 's/,/, /g')"
  if grep -q '^set stm_namelist = "shared_Approved.ppo": 1$' "$logs/run-d.log"; then
    echo "summary (d): the plug-in took the selection stm_namelist = \"shared_Approved.ppo\""
  else
    echo "summary (d): the plug-in refused the selection stm_namelist = \"shared_Approved.ppo\""
  fi
fi

# dialogs LABEL TITLE HOST-ARGUMENTS...: a host run that opens dialogs, with
# overlays printed and the user overlay "Confidential" chosen; the whole output goes to $logs/dialogs-LABEL.log, a line per dialog to the
# screen. Each dialog must have been shown and must report success.
dialogs() {
  local label=$1 title=$2
  shift 2
  local log="$logs/dialogs-$label.log"
  heading "($label) $title"
  local status=0
  wine "$build/bin/stampsheet_host.exe" "$library_w" "$printer" --pages 1 --close cancel \
    --host enable_sharedoverlaydata=on --host "sharedoverlay_folderpath=$shared_w" \
    --set stm_print=on --set stm_namelist=users__Confidential --set stm_namestring=Confidential \
    --set "stm_filepath=$forms_w\\Confidential.ppo" \
    --screenshot "demo-$label" "$@" >"$log" 2>&1 || status=$?
  tr -d '\r' <"$log" >"$log.tmp" && mv "$log.tmp" "$log"
  grep -E '^(dialog "|  screenshot: |  the dialog did not close|stampsheet_host: )' "$log" | sed 's/^/  /' || true
  local asked shown
  asked=$(printf '%s\n' "$@" | grep -c '^--dialog$' || true)
  shown=$(grep -cE '^dialog "[^"]*"( right to left)?: status 1 \(success\), shown' "$log" || true)
  if [[ $status -ne 0 || $shown -ne $asked ]]; then
    echo "summary ($label): FAILED, $shown of $asked dialog(s) shown and closed, exit status $status (full output: $log)"
    failed=1
  else
    echo "summary ($label): $shown dialog(s) shown, photographed and cancelled (full output: $log)"
  fi
  echo "summary ($label): overlays in the plug-in's list: $(grep -oE '^ +choice "(preset|users|shared)_[^"]*"' "$log" |
    sed -E 's/^ +choice //' | awk '!seen[$0]++' | paste -sd ',' - | sed 's/,/, /g')"
}

overlays_of_level_1=(--level 1 --dialog dialog_stampsheet_v2 --dialog dialog_sharedoverlaydata_setting
  --dialog dialog_saveoverlaydata)
overlays_of_level_0=(--level 0 --dialog dialog_stampsheet)
dialogs e 'Dialogs at support level "1": overlays with a form per page, the shared folder, the save path' \
  "${overlays_of_level_1[@]}"
dialogs f 'The overlay dialog at support level "0"' "${overlays_of_level_0[@]}"
dialogs g 'The same dialogs right to left, level "1"' "${overlays_of_level_1[@]}" --rtl
dialogs h 'The overlay dialog right to left, level "0"' "${overlays_of_level_0[@]}" --rtl
echo
echo "screenshots: $build/screenshots/demo-*.png"

exit "$failed"
