#!/usr/bin/env bash
# Writes the zip archives that ZipArchive_test.cpp reads, with Info-ZIP's zip
# rather than with the code under test, into the folder given.
#   make_zip_fixtures.sh OUT_DIR
set -euo pipefail
out=$1
# Raw bytes in names, DOS times from the given local time.
export LC_ALL=C TZ=UTC

rm -rf "$out"
mkdir -p "$out"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# zip on Linux stores a name as the bytes of the file name. Byte 0xE9 is the
# e with acute accent in the Western code pages, so the archive holds an 8-bit
# name as the driver's archive tool would write it.
e_acute=$(printf '\xe9')

# lines.txt: "line 0000\n" to "line 0999\n", several read chunks long.
write_lines() {
    local i
    for ((i = 0; i < 1000; i++)); do
        printf 'line %04d\n' "$i"
    done >"$1"
}

# Flips every bit of the byte at the offset.
flip_byte() {
    local file=$1 offset=$2 byte
    byte=$(od -An -tu1 -j "$offset" -N1 "$file" | tr -d ' ')
    printf "\\$(printf '%03o' $((byte ^ 0xFF)))" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

# Offset of the first occurrence of the text, that is inside the first local
# header that carries it as its name.
offset_of() {
    grep -obUaF -m1 "$2" "$1" | head -n1 | cut -d: -f1
}

# --- basic.zip: mixed-case names, a directory entry, a multi-chunk entry, a
# fixed time, an 8-bit name and a name holding '?'.
mkdir -p "$stage/basic/GUI"
(
    cd "$stage/basic"
    printf '{"screen":"main"}' >GUI/Main.json
    write_lines lines.txt
    printf 'stamp' >stamp.txt
    touch -d '2009-03-07 14:05:36' stamp.txt
    printf 'western name' >"caf${e_acute}.txt"
    printf 'question mark' >'caf?.txt'
    zip -q -X "$out/basic.zip" GUI/ GUI/Main.json lines.txt stamp.txt "caf${e_acute}.txt" 'caf?.txt'
)

# --- dupcase.zip: two entries whose names differ only in case, first one first.
mkdir -p "$stage/dupcase/Data" "$stage/dupcase/data"
(
    cd "$stage/dupcase"
    printf 'first' >Data/a.txt
    printf 'second' >data/A.TXT
    zip -q -X -D "$out/dupcase.zip" Data/a.txt data/A.TXT
)

# --- damaged.zip: a sound entry beside entries damaged in three ways. The
# central directory stays intact, so the archive opens and lists them all.
mkdir -p "$stage/damaged"
deflated_name=deflated.txt
(
    cd "$stage/damaged"
    printf 'sound entry' >good.txt
    printf 'STORED-PAYLOAD-0123456789' >stored.txt
    write_lines "$deflated_name"
    printf 'header' >header.txt
    zip -q -X -0 "$out/damaged.zip" good.txt stored.txt header.txt
    zip -q -X -9 "$out/damaged.zip" "$deflated_name"
)
damaged=$out/damaged.zip
# Stored data with one byte changed: only the CRC can tell.
flip_byte "$damaged" $(($(offset_of "$damaged" 'STORED-PAYLOAD') + 7))
# Deflated data changed early in the stream (the name ends the local header).
flip_byte "$damaged" $(($(offset_of "$damaged" "$deflated_name") + ${#deflated_name} + 16))
# The local header's signature broken.
flip_byte "$damaged" $(($(offset_of "$damaged" 'header.txt') - 30))

# --- foreign files: neither opens as an archive (archives cut short are made
# by the test itself).
: >"$out/empty.zip"
printf 'this is plain text, not an archive\n' >"$out/text.zip"
