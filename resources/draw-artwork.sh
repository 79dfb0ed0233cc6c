#!/usr/bin/env bash
# Redraws the splash wordmark and the application icons (PNG files beside this script) with ImageMagick.
#
#   resources/draw-artwork.sh        rewrite every PNG in resources/
#   resources/draw-artwork.sh DIR    write them into DIR instead (to compare before replacing)
#
# The PNGs are kept in the repository, so the build never needs ImageMagick; run this only after changing the art.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
OUT="${1:-$HERE}"
mkdir -p "$OUT"

# Each shape is drawn this many times larger and box-filtered down, so edges that sit on the pixel grid stay sharp
# while rounded corners and diagonals still get smooth edges.
SCALE=8

OUTLINE="#5b391c"
WOOD_TOP="#d9a468"
WOOD_BOTTOM="#96602f"
RABBET="#6f4622"
GLASS_TOP="#eaf7fc"
GLASS_BOTTOM="#6fb0d3"
INK="#1b4b5a"

WORDMARK_FONT="$(fc-match -f '%{file}' 'URW Gothic:style=Demi')"

# Writes PNG files as plain 8-bit RGBA without timestamps, so unchanged art gives unchanged bytes.
save_png()
{
    convert "$1" -strip -define png:exclude-chunks=date,time,tIME "PNG32:$2"
}

# Draws the window-panel icon, SIZE pixels square, into the file FILE.
# The remaining arguments are in final pixels: the empty margin, the dark outline, the frame width (outline
# included), the mullion width and the corner radius. The frame is one wooden slab and the four panes are cut into
# it, so the mullions are simply the wood left standing between them.
draw_icon()
{
    local size=$1 margin=$2 outline=$3 frame=$4 mullion=$5 radius=$6 file=$7
    local s=$SCALE
    local big=$((size * s))
    local outer0=$((margin * s)) outer1=$(((size - margin) * s - 1))
    local wood0=$(((margin + outline) * s)) wood1=$(((size - margin - outline) * s - 1))
    local r_outer=$((radius * s)) r_wood=$(((radius - outline) * s))
    r_wood=$((r_wood < s ? s : r_wood))
    local glass0=$(((margin + frame) * s))
    local bar0=$(((size - mullion) * s / 2)) bar1=$(((size + mullion) * s / 2))
    local pane=$((bar0 - glass0))
    # A one-pixel shadow above and left of each pane gives depth, but below 48 px it would swallow the mullions.
    local rabbet=$((size >= 48 ? s : 0))

    local -a panes=()
    local x y
    for y in "$glass0" "$bar1"; do
        for x in "$glass0" "$bar1"; do
            local x1=$((x + pane - 1)) y1=$((y + pane - 1))
            panes+=(+tile -fill "$RABBET" -draw "rectangle $((x - rabbet)),$((y - rabbet)) $x1,$y1")
            panes+=(-tile mpr:glass -draw "rectangle $x,$y $x1,$y1")
            # A diagonal streak across the pane's upper-left corner, like light caught on the glass; too fussy at
            # the smallest size.
            if [ "$size" -ge 32 ]; then
                local a=$((pane * 30 / 100)) b=$((pane * 55 / 100))
                panes+=(+tile -fill "#ffffff66" -draw "polygon $x,$((y + a)) $((x + a)),$y $((x + b)),$y $x,$((y + b))")
            fi
        done
    done

    # Fill patterns start at the top-left corner of each shape, so each gradient is made exactly as tall as the
    # shape it paints.
    convert -size "$((wood1 - wood0 + 1))x$((wood1 - wood0 + 1))" "gradient:$WOOD_TOP-$WOOD_BOTTOM" \
        -write mpr:wood +delete \
        -size "${pane}x${pane}" "gradient:$GLASS_TOP-$GLASS_BOTTOM" -write mpr:glass +delete \
        -size "${big}x${big}" xc:none \
        -fill "$OUTLINE" -draw "roundrectangle $outer0,$outer0 $outer1,$outer1 $r_outer,$r_outer" \
        -tile mpr:wood -draw "roundrectangle $wood0,$wood0 $wood1,$wood1 $r_wood,$r_wood" \
        "${panes[@]}" \
        +tile -filter box -resize "${size}x${size}" \
        "$file"
}

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT

#           size margin outline frame mullion radius
icon_sizes=(
    "256 8 5 30 14 40"
    "128 4 3 16 8 20"
    "64 2 2 8 4 10"
    "48 2 1 6 4 7"
    "32 1 1 4 2 5"
    "16 0 1 2 2 3"
)
for row in "${icon_sizes[@]}"; do
    read -r size margin outline frame mullion radius <<<"$row"
    draw_icon "$size" "$margin" "$outline" "$frame" "$mullion" "$radius" "$TMP/icon.png"
    save_png "$TMP/icon.png" "$OUT/aaaa-$size.png"
done

# The wordmark: a 72-pixel icon as a glyph, then the name, centred together on a 536 x 78 transparent strip.
draw_icon 72 2 2 9 4 11 "$TMP/glyph.png"
convert -background none -fill "$INK" -font "$WORDMARK_FONT" -pointsize 76 -kerning 4 label:Tessaly \
    -trim +repage "$TMP/word.png"
convert -background none "$TMP/glyph.png" \( -size 24x72 xc:none \) "$TMP/word.png" -gravity center +append \
    -trim +repage "$TMP/lockup.png"
convert -size 536x78 xc:none "$TMP/lockup.png" -gravity center -compose over -composite "$TMP/splash.png"
save_png "$TMP/splash.png" "$OUT/iconSplashScreen.png"
