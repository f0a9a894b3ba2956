#!/usr/bin/env bash
# Compiles the Linux locales that the locale tests of the controls run Wine
# under (a Japanese one with its double-byte code page, a German one with a
# decimal comma) into a folder of the build, for LOCPATH: nothing of the
# system's locale set-up is touched.
#   make_test_locales.sh OUT_DIR
set -euo pipefail
out=$1
mkdir -p "$out"
for locale in ja_JP de_DE; do
    localedef -i "$locale" -f UTF-8 "$out/$locale.UTF-8"
done
