# Small 24-bit bitmaps drawn by the build scripts that write read-only
# archives (sourced; defines functions only). Magenta (255, 0, 255) is the
# colour the controls draw transparent when it is the top left pixel's.

# A 32-bit little-endian word as printf escapes.
le32() {
    printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
}

# bmp_header WIDTH HEIGHT: the file and info headers of a bottom-up 24-bit
# bitmap.
bmp_header() {
    local width=$1 height=$2
    local stride=$(((width * 3 + 3) / 4 * 4))
    printf "BM$(le32 $((54 + stride * height)))\\x00\\x00\\x00\\x00$(le32 54)"
    printf "$(le32 40)$(le32 "$width")$(le32 "$height")\\x01\\x00\\x18\\x00$(le32 0)$(le32 $((stride * height)))"
    printf "$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
}

# row_padding WIDTH: the zero bytes that fill a row to a multiple of four.
row_padding() {
    local padding="" x
    for ((x = $1 * 3; x < ($1 * 3 + 3) / 4 * 4; x++)); do padding+='\x00'; done
    printf '%s' "$padding"
}

# bmp FILE WIDTH HEIGHT RED GREEN BLUE: a bitmap filled with the colour
# inside a one-pixel magenta frame.
bmp() {
    local file=$1 width=$2 height=$3 fill row x y padding
    fill=$(printf '\\x%02x\\x%02x\\x%02x' "$6" "$5" "$4")
    local frame='\xff\x00\xff'
    padding=$(row_padding "$width")
    {
        bmp_header "$width" "$height"
        for ((y = 0; y < height; y++)); do
            row=""
            for ((x = 0; x < width; x++)); do
                if ((x == 0 || y == 0 || x == width - 1 || y == height - 1)); then row+=$frame; else row+=$fill; fi
            done
            printf "$row$padding"
        done
    } >"$file"
}

# bmp_drawn FILE ROW...: a bitmap drawn as rows of letters, the top row
# first, all of one length: "." magenta, "b" blue, "w" white, "k" black.
bmp_drawn() {
    local file=$1
    shift
    local rows=("$@") width=${#1} height=$# row x y padding
    padding=$(row_padding "$width")
    {
        bmp_header "$width" "$height"
        for ((y = height - 1; y >= 0; y--)); do
            row=""
            for ((x = 0; x < width; x++)); do
                case ${rows[y]:x:1} in
                b) row+='\xc8\x78\x00' ;;
                w) row+='\xff\xff\xff' ;;
                k) row+='\x00\x00\x00' ;;
                *) row+='\xff\x00\xff' ;;
                esac
            done
            printf "$row$padding"
        done
    } >"$file"
}
