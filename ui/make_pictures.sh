#!/usr/bin/env bash
# Draws every picture of the skin with ImageMagick and writes ui/pictures/
# plus ui/pictures.rc. Our own art: one blue, white and orange look.
#   bash ui/make_pictures.sh        (needs convert and fonts-wqy-microhei)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$here/pictures
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
FONT=${VEXLO_ART_FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}
[ -f "$FONT" ] || { echo "make_pictures: font $FONT missing (fonts-wqy-microhei)" >&2; exit 1; }

BLUE='#1E8AD0'; BLUE_DARK='#1670B0'; BLUE_LIGHT='#4FB0F0'
ORANGE='#F39C12'; ORANGE_DARK='#E08A00'
GREY='#B8C2CC'; INK='#26323D'; DIM='#6B7785'; PANEL='#F5F8FB'; LINE='#E3E9EF'
RED='#E5484D'; GREEN='#2FB67C'; PURPLE='#7B61D9'

im() { convert "$@"; }

# Glyph specs: draw primitives separated by ";"; an item starting with "#"
# or "rgba" sets the fill colour. glyph_args SPEC fills the array G.
glyph_args() {
  G=()
  local item
  IFS=';' read -ra items <<<"$1"
  for item in "${items[@]}"; do
    case "$item" in
      '#'*|rgba*) G+=(-fill "$item") ;;
      *) G+=(-draw "$item") ;;
    esac
  done
}

# A rounded button face with centred text: button NAME W H FILL TEXT SIZE [TEXTCOLOUR] [RADIUS]
button() {
  local name=$1 w=$2 h=$3 fill=$4 text=$5 size=$6 colour=${7:-white} r=${8:-$(($3 / 2))}
  im -size "${w}x${h}" xc:none \
    -fill "$fill" -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $r,$r" \
    \( -size "${w}x$((h / 2))" xc:none -fill 'rgba(255,255,255,0.12)' \
       -draw "roundrectangle 1,1 $((w - 2)),$((h / 2 + r)) $r,$r" \) -geometry +0+0 -composite \
    -font "$FONT" -pointsize "$size" -fill "$colour" -gravity center -annotate +0+0 "$text" \
    "PNG32:$out/$name.png"
}

# Four states of a text button: states NAME W H TEXT SIZE [DISABLEDTEXT]
states() {
  local name=$1 w=$2 h=$3 text=$4 size=$5 dis=${6:-$4}
  button "${name}_normal" "$w" "$h" "$BLUE" "$text" "$size"
  button "${name}_hover" "$w" "$h" "$ORANGE" "$text" "$size"
  button "${name}_pressed" "$w" "$h" "$BLUE_DARK" "$text" "$size"
  button "${name}_disabled" "$w" "$h" '#C5CDD5' "$dis" "$size"
}

# The wizard's step bar onto a page picture: stepbar FILE XOFFSET CURRENT NAME...
stepbar() {
  local file=$1 dx=$2 current=$3; shift 3
  local n=$# i=1 x0=90 x1=700 y=34 args=()
  local step=$(((x1 - x0) / (n > 1 ? n - 1 : 1)))
  args+=(-stroke "$LINE" -strokewidth 3 -draw "line $((x0 + dx)),$y $((x1 + dx)),$y")
  if [ "$current" -gt 1 ]; then
    args+=(-stroke "$BLUE" -draw "line $((x0 + dx)),$y $((x0 + dx + (current - 1) * step)),$y")
  fi
  args+=(-stroke none)
  for name in "$@"; do
    local cx=$((x0 + dx + (i - 1) * step)) fill="$GREY" tc="$DIM"
    if [ "$i" -le "$current" ]; then fill=$BLUE; tc=$INK; fi
    if [ "$i" -eq "$current" ]; then
      args+=(-fill 'rgba(30,138,208,0.18)' -draw "circle $cx,$y $((cx + 19)),$y")
    fi
    args+=(-fill "$fill" -draw "circle $cx,$y $((cx + 13)),$y")
    args+=(-fill white -font "$FONT" -pointsize 14 -gravity northwest -annotate "+$((cx - 4))+$((y - 10))" "$i")
    args+=(-fill "$tc" -pointsize 13 -annotate "+$((cx - ${#name} * 13 / 2))+$((y + 20))" "$name")
    i=$((i + 1))
  done
  im "$file" "${args[@]}" "PNG32:$file"
}

RESTEPS=(环境检测 备份资料 选择系统 下载系统 安装系统 配置系统)

# ---------------------------------------------------------------- main window
im -size 888x682 xc:white \
  \( -size 888x192 gradient:'#0E5AAE-#2C90E2' \) -geometry +0+0 -composite \
  -fill 'rgba(255,255,255,0.06)' -draw 'circle 760,-40 1010,-40' -draw 'circle 640,210 760,210' \
  -fill 'rgba(255,255,255,0.05)' -draw 'circle 150,230 300,230' \
  -fill white -draw 'roundrectangle 28,46 76,94 12,12' \
  -fill "$BLUE" -draw 'roundrectangle 38,56 66,62 2,2' -draw 'roundrectangle 49,56 55,84 2,2' \
  -fill "$ORANGE" -draw 'circle 66,84 70,84' \
  -font "$FONT" -fill white -pointsize 32 -annotate +90+78 'Tevrosk' \
  -pointsize 15 -fill 'rgba(255,255,255,0.85)' -annotate +236+76 '一键重装系统' \
  -pointsize 12 -fill 'rgba(255,255,255,0.7)' -annotate +92+100 '简单 · 快速 · 安全    专业的系统重装工具' \
  -fill '#F4F7FA' -draw 'rectangle 0,644 888,682' -fill "$LINE" -draw 'rectangle 0,644 888,644' \
  -fill "$LINE" -draw 'rectangle 0,192 888,192' \
  "PNG24:$out/main_background.png"

# Navigation buttons: icon and text, selected as a lit tab with a pointer.
nav() {
  local name=$1 w=$2 text=$3 icon=$4 tx=$5
  local base=(-size "${w}x52" xc:none)
  local label=(-font "$FONT" -pointsize 16 -fill white -gravity northwest -annotate "+$tx+15" "$text")
  glyph_args "$icon"
  local glyph=(-fill none -stroke white -strokewidth 2 "${G[@]}" -stroke none)
  im "${base[@]}" "${glyph[@]}" "${label[@]}" "PNG32:$out/nav_${name}_normal.png"
  im "${base[@]}" -fill 'rgba(255,255,255,0.14)' -draw "roundrectangle 2,4 $((w - 3)),47 8,8" \
     "${glyph[@]}" "${label[@]}" "PNG32:$out/nav_${name}_hover.png"
  im "${base[@]}" -fill 'rgba(255,255,255,0.24)' -draw "roundrectangle 2,4 $((w - 3)),47 8,8" \
     -fill white -draw "polygon $((w / 2 - 7)),52 $((w / 2 + 7)),52 $((w / 2)),45" \
     "${glyph[@]}" "${label[@]}" "PNG32:$out/nav_${name}_selected.png"
}
nav site 106 官网 "circle 22,26 32,26;ellipse 22,26 4,10 0,360;line 12,26 32,26" 42
nav reinstall 161 一键重装系统 "roundrectangle 14,16 38,33 3,3;line 21,38 31,38;line 26,33 26,38" 46
nav backup 161 一键备份还原 "ellipse 26,18 11,4 0,360;line 15,18 15,34;line 37,18 37,34;ellipse 26,34 11,4 0,180" 46
nav feedback 161 意见反馈 "roundrectangle 13,15 39,33 5,5;line 19,33 17,39;line 17,39 25,33" 52

im -size 53x60 xc:none -fill none -stroke 'rgba(255,255,255,0.9)' -strokewidth 2 -draw 'circle 26,22 26,8' -stroke none \
  -font "$FONT" -fill white -pointsize 18 -gravity northwest -annotate +21+10 '?' -pointsize 12 -annotate +15+40 '帮助' \
  "PNG32:$out/help_normal.png"
im -size 53x60 xc:none -fill 'rgba(255,255,255,0.2)' -draw 'circle 26,22 26,7' -fill none -stroke white -strokewidth 2 \
  -draw 'circle 26,22 26,8' -stroke none -font "$FONT" -fill white -pointsize 18 -gravity northwest -annotate +21+10 '?' \
  -pointsize 12 -annotate +15+40 '帮助' "PNG32:$out/help_hover.png"

# ---------------------------------------------------------------- page 1
im -size 702x322 xc:white \
  -fill '#EAF4FD' -draw 'circle 170,165 170,25' \
  -fill "$INK" -draw 'roundrectangle 50,60 290,220 10,10' \
  \( -size 224x144 gradient:'#2C90E2-#0E5AAE' \) -geometry +58+68 -composite \
  -fill "$INK" -draw 'rectangle 150,220 190,250' -draw 'roundrectangle 110,248 230,258 4,4' \
  -fill 'rgba(255,255,255,0.92)' -draw 'polygon 128,110 166,104 166,138 128,138' -draw 'polygon 170,103 212,96 212,138 170,138' \
  -draw 'polygon 128,142 166,142 166,176 128,171' -draw 'polygon 170,142 212,142 212,183 170,177' \
  -fill "$ORANGE" -draw 'circle 262,212 262,188' -fill white -draw 'polygon 252,212 260,220 274,204 270,200 260,212 256,208' \
  -font "$FONT" -fill "$INK" -pointsize 34 -annotate +351+70 '一键重装系统' \
  -fill "$DIM" -pointsize 15 -annotate +353+104 '无需光盘与U盘，点一下即可轻松装机' \
  -fill "$BLUE" -draw 'circle 358,139 362,139' -draw 'circle 358,169 362,169' -draw 'circle 358,199 362,199' \
  -fill "$INK" -pointsize 14 -annotate +372+144 '自动检测运行环境，智能匹配最佳方案' \
  -annotate +372+174 '重装前一键备份我的文档、收藏夹与桌面' \
  -annotate +372+204 '全程自动无人值守，下载完成即刻安装' \
  "PNG24:$out/welcome.png"
states install_now 202 50 立即重装系统 18

# ---------------------------------------------------------------- check pages
# checkpage FILE DX DY ROW...: DX, DY move the info panel with the page's
# value labels (page 6 has them 1 left and 5 up of page 2's).
checkpage() {
  local file=$1 dx=$2 dy=$3; shift 3
  local rows=("$@") args=()
  im -size 880x452 xc:white "PNG32:$file"
  # Info panel on the right.
  args+=(-fill "$PANEL" -draw "roundrectangle $((596 + dx)),$((124 + dy)) $((860 + dx)),$((350 + dy)) 10,10")
  args+=(-font "$FONT" -fill "$INK" -pointsize 15 -annotate "+$((612 + dx))+$((146 + dy))" '系统信息')
  local y=$((163 + dy)) label
  for label in 操作系统 系统语言 系统分区 文件系统 数据目录; do
    args+=(-fill "$DIM" -pointsize 13 -annotate "+$((612 + dx))+$((y + 17))" "${label}：")
    y=$((y + 37))
  done
  im "$file" "${args[@]}" "PNG32:$file"
  args=()
  local r
  for r in "${rows[@]}"; do
    local ty=${r%%:*} rest=${r#*:}
    local title=${rest%%:*} colour=${rest#*:}
    args+=(-fill "$colour" -draw "circle $((60 + dx)),$((ty + 18)) $((60 + dx + 18)),$((ty + 18))")
    args+=(-fill white -font "$FONT" -pointsize 16 -annotate "+$((52 + dx))+$((ty + 25))" "${title:0:1}")
    args+=(-fill "$INK" -pointsize 16 -annotate "+$((94 + dx))+$((ty + 17))" "$title")
    args+=(-fill "$LINE" -draw "rectangle $((40 + dx)),$((ty + 56)) $((570 + dx)),$((ty + 56))")
  done
  im "$file" "${args[@]}" "PNG32:$file"
}
checkpage "$out/page_envcheck.png" 0 0 "156:硬件环境检测:$BLUE" "232:软件环境检测:$GREEN" "301:网络环境检测:$ORANGE"
stepbar "$out/page_envcheck.png" 0 1 "${RESTEPS[@]}"
checkpage "$out/page_backupcheck.png" -1 -5 "151:硬件环境检测:$BLUE" "227:软件环境检测:$GREEN"
stepbar "$out/page_backupcheck.png" 0 1 环境检测 备份还原
states next 224 50 下一步 18

# Status pictures, 24 x 24.
im -size 24x24 xc:none -fill none -stroke '#C2CAD3' -strokewidth 2 -draw 'circle 12,12 12,2' -stroke none \
  -fill '#C2CAD3' -draw 'circle 12,12 12,9' "PNG32:$out/status_pending.png"
im -size 24x24 xc:none -fill "$BLUE" -draw 'circle 12,12 12,1' -fill none -stroke white -strokewidth 2.4 \
  -draw 'line 6.5,12.5 10.5,16.5' -draw 'line 10.5,16.5 17.5,8.5' "PNG32:$out/status_passed.png"
im -size 24x24 xc:none -fill "$RED" -draw 'circle 12,12 12,1' -stroke white -strokewidth 2.4 \
  -draw 'line 8,8 16,16' -draw 'line 16,8 8,16' "PNG32:$out/status_failed.png"
# The checking spinner: a blue arc turning over a light ring, 18 frames of
# 50 ms, endless. Drawn opaque on white, the colour of the pages behind it.
frames=()
for i in $(seq 0 17); do
  # Short line pieces: this ImageMagick fills a polyline even with fill none.
  arc=$(awk -v i="$i" 'BEGIN { pi = atan2(0, -1);
    for (k = 0; k < 16; k++) { a = (i * 20 + k * 110 / 16) * pi / 180; b = (i * 20 + (k + 1) * 110 / 16) * pi / 180;
      printf "line %.2f,%.2f %.2f,%.2f\n", 12 + 8.5 * cos(a), 12 + 8.5 * sin(a), 12 + 8.5 * cos(b), 12 + 8.5 * sin(b) } }')
  pieces=()
  while IFS= read -r line; do pieces+=(-draw "$line"); done <<<"$arc"
  im -size 24x24 xc:white -fill none -stroke '#D8E6F3' -strokewidth 3 -draw 'circle 12,12 12,3.5' \
    -stroke "$BLUE" -strokewidth 3 "${pieces[@]}" "$tmp/spin$i.png"
  frames+=("$tmp/spin$i.png")
done
im -delay 5 -loop 0 -dispose none "${frames[@]}" "$out/status_checking.gif"

# ---------------------------------------------------------------- page 3
im -size 880x452 xc:white "PNG32:$tmp/db.png"
stepbar "$tmp/db.png" 0 2 "${RESTEPS[@]}"
db_args=(-font "$FONT" -fill "$INK" -pointsize 18 -annotate +58+118 '选择需要备份的资料'
  -fill "$DIM" -pointsize 13 -annotate +232+117 '重装只清除系统盘，其他分区不受影响')
i=0
for row in '156:我的文档' '195:收藏夹' '232:桌面文件'; do
  y=${row%%:*}; name=${row#*:}
  colour=("$ORANGE" '#F5B82E' "$BLUE")
  db_args+=(-fill "${colour[$i]}" -draw "roundrectangle 56,$((y + 2)) 66,$((y + 7)) 2,2"
            -draw "roundrectangle 56,$((y + 5)) 80,$((y + 21)) 3,3"
            -fill "$INK" -pointsize 14 -annotate "+111+$((y + 17))" "$name")
  i=$((i + 1))
done
db_args+=(-fill "$DIM" -pointsize 13 -annotate +72+291 '备份目录：'
  -fill "$PANEL" -draw 'roundrectangle 470,96 848,360 10,10'
  -fill "$INK" -pointsize 15 -annotate +490+124 '温馨提示'
  -fill "$DIM" -pointsize 13
  -annotate +490+156 '1. 重装只影响系统盘，其他分区的资料'
  -annotate +506+176 '不会丢失，请放心重装。'
  -annotate +490+208 '2. 备份的资料可在「一键备份还原」中'
  -annotate +506+228 '随时恢复到新系统。'
  -annotate +490+260 '3. 我的文档中保存着QQ等聊天记录，'
  -annotate +506+280 '建议勾选备份。')
im "$tmp/db.png" "${db_args[@]}" -crop 832x452+29+0 +repage "PNG32:$out/page_databackup.png"
button backup_next_normal 224 50 "$BLUE" 备份数据并下一步 17
button backup_next_hover 224 50 "$ORANGE" 备份数据并下一步 17
button backup_next_disabled 224 50 '#C5CDD5' 正在备份数据... 17

im -size 18x20 xc:none -fill white -stroke '#AEB8C2' -strokewidth 1.5 -draw 'roundrectangle 1,2 16,17 3,3' "PNG32:$out/tick_off.png"
im -size 18x20 xc:none -fill white -stroke "$BLUE" -strokewidth 1.5 -draw 'roundrectangle 1,2 16,17 3,3' "PNG32:$out/tick_off_hover.png"
im -size 18x20 xc:none -fill "$BLUE" -draw 'roundrectangle 1,2 16,17 3,3' -fill none -stroke white -strokewidth 2 \
  -draw 'line 4.5,10 7.5,13' -draw 'line 7.5,13 13.5,7' "PNG32:$out/tick_on.png"
im -size 18x20 xc:none -fill "$BLUE_LIGHT" -draw 'roundrectangle 1,2 16,17 3,3' -fill none -stroke white -strokewidth 2 \
  -draw 'line 4.5,10 7.5,13' -draw 'line 7.5,13 13.5,7' "PNG32:$out/tick_on_hover.png"

# ---------------------------------------------------------------- page 4
im -size 880x452 xc:white -fill '#F3F7FB' -draw 'rectangle 18,72 874,98' \
  -font "$FONT" -fill "$DIM" -pointsize 13 -annotate +40+90 '系统' -annotate +105+90 '系统名称 / 简介' \
  -annotate +555+90 '发布日期 / 大小' -annotate +790+90 '操作' "PNG32:$out/page_list.png"
stepbar "$out/page_list.png" 0 3 "${RESTEPS[@]}"
im -size 64x32 xc:none -fill white -stroke "$BLUE" -strokewidth 1 -draw 'roundrectangle 0.5,0.5 63.5,31.5 6,6' \
  "PNG32:$out/refresh_face.png"
im -size 100x34 xc:none -fill "$BLUE" -draw 'roundrectangle 0,0 99,33 8,8' "PNG32:$out/cell_install_face.png"
im -size 100x34 xc:none -fill "$ORANGE" -draw 'roundrectangle 0,0 99,33 8,8' "PNG32:$out/cell_install_hover.png"
im -size 4x4 xc:none "PNG32:$out/cell_background.png"

# ---------------------------------------------------------------- page 5
im -size 880x452 xc:white -fill "$PANEL" -draw 'roundrectangle 84,96 796,252 12,12' \
  -font "$FONT" -fill "$DIM" -pointsize 13 -annotate +104+282 '下载完成后将自动重启并安装系统，期间请勿关闭电脑或断开电源。' \
  "PNG32:$out/page_download.png"
stepbar "$out/page_download.png" 0 4 "${RESTEPS[@]}"

# ---------------------------------------------------------------- page 7
im -size 880x452 xc:white "PNG24:$out/page_tiles.png"
tile() { # tile NAME COLOUR TITLE LINE1 LINE2 GLYPH
  glyph_args "$6"
  im -size 400x190 xc:white -fill '#FBFCFE' -stroke "$LINE" -draw 'roundrectangle 8,8 391,181 12,12' -stroke none \
    -fill "$2" -draw 'circle 80,86 80,46' -fill 'rgba(255,255,255,0.9)' "${G[@]}" \
    -font "$FONT" -fill "$INK" -pointsize 22 -annotate +148+66 "$3" \
    -fill "$DIM" -pointsize 13 -annotate +150+96 "$4" -annotate +150+118 "$5" \
    "PNG24:$out/$1.png"
}
tile tile_data_backup "$BLUE" 备份资料 '一键备份我的文档、收藏夹' '和桌面文件到数据分区' \
  "roundrectangle 62,70 98,104 4,4;$BLUE;polygon 80,74 70,86 76,86 76,96 84,96 84,86 90,86"
tile tile_system_backup "$GREEN" 备份系统 '把当前系统分区完整备份' '为镜像，随时可以还原' \
  "ellipse 80,100 18,6 0,360;rectangle 62,70 98,100;rgba(220,245,232,1);ellipse 80,70 18,6 0,360"
tile tile_data_restore "$ORANGE" 还原资料 '把备份的资料恢复到' '新系统的原来位置' \
  "roundrectangle 62,70 98,104 4,4;$ORANGE;polygon 80,98 70,86 76,86 76,76 84,76 84,86 90,86"
tile tile_system_restore "$PURPLE" 还原系统 '从备份镜像或GHO文件' '一键还原系统分区' \
  "circle 80,86 80,64;$PURPLE;circle 80,86 80,72;rgba(255,255,255,0.95);polygon 72,62 88,58 84,74"
button tile_backup_normal 140 36 "$BLUE" 立即备份 15
button tile_backup_hover 140 36 "$ORANGE" 立即备份 15
button tile_backup_pressed 140 36 "$BLUE_DARK" 立即备份 15
button tile_restore_normal 140 36 "$BLUE" 立即还原 15
button tile_restore_hover 140 36 "$ORANGE" 立即还原 15
button tile_restore_pressed 140 36 "$BLUE_DARK" 立即还原 15

# ---------------------------------------------------------------- system families, 100 x 100
panes() { # panes FILE COLOUR: four flat panes in perspective, on nothing (rows tint beneath)
  im -size 100x100 xc:none -fill "$2" \
    -draw 'polygon 14,22 46,17 46,48 14,48' -draw 'polygon 51,16 88,10 88,48 51,48' \
    -draw 'polygon 14,52 46,52 46,83 14,78' -draw 'polygon 51,52 88,52 88,90 51,84' "PNG32:$1"
}
im -size 100x100 xc:none \
  -fill '#F25022' -draw 'path "M 14,26 C 24,20 34,22 46,26 L 44,48 C 34,44 24,44 12,48 Z"' \
  -fill '#7FBA00' -draw 'path "M 50,27 C 62,31 74,31 88,24 L 86,46 C 72,53 60,52 48,49 Z"' \
  -fill '#00A4EF' -draw 'path "M 12,52 C 24,48 34,48 44,52 L 42,76 C 32,72 22,72 10,76 Z"' \
  -fill '#FFB900' -draw 'path "M 48,53 C 60,57 72,57 86,50 L 84,72 C 70,79 58,78 46,75 Z"' \
  "PNG32:$out/family_xp.png"
im -size 100x100 xc:none \
  \( -size 100x100 radial-gradient:'#5BC0F5-#0B4F8A' -alpha set \( -size 100x100 xc:black -fill white -draw 'circle 50,50 50,3' \) -alpha off -compose copy_opacity -composite \) -compose over -composite \
  -fill '#F25022' -draw 'path "M 27,33 C 34,29 41,30 49,33 L 47,49 C 40,46 33,46 25,49 Z"' \
  -fill '#7FBA00' -draw 'path "M 52,34 C 60,37 68,37 77,32 L 75,47 C 66,52 58,51 50,49 Z"' \
  -fill '#00A4EF' -draw 'path "M 25,52 C 33,49 40,49 47,52 L 45,68 C 38,65 31,65 23,68 Z"' \
  -fill '#FFB900' -draw 'path "M 50,53 C 58,56 66,56 75,51 L 73,66 C 64,71 56,70 48,68 Z"' \
  -fill 'rgba(255,255,255,0.28)' -draw 'ellipse 50,28 32,16 0,360' \
  "PNG32:$out/family_7.png"
panes "$out/family_8.png" '#F0821E'
panes "$out/family_10.png" '#3FA9F5'

# ---------------------------------------------------------------- data dialogs, 24 x 24 (24 bpp)
im -size 24x24 xc:'#F0F0F0' -fill '#F5B82E' -draw 'roundrectangle 1,4 10,9 2,2' -draw 'roundrectangle 1,7 22,21 2,2' \
  -fill "$BLUE" -draw 'circle 15,13 15,10' -draw 'ellipse 15,21 6,4 180,360' "PNG24:$out/folder_person.png"
im -size 24x24 xc:'#F0F0F0' -fill '#F5B82E' -draw 'roundrectangle 1,4 10,9 2,2' -draw 'roundrectangle 1,7 22,21 2,2' \
  -fill "$ORANGE_DARK" -draw 'polygon 15,8 17,12.5 21.5,13 18,16 19,20.5 15,18 11,20.5 12,16 8.5,13 13,12.5' \
  "PNG24:$out/folder_star.png"
im -size 24x24 xc:'#F0F0F0' -fill '#37474F' -draw 'roundrectangle 1,3 22,18 2,2' -fill '#7EC8F5' -draw 'rectangle 3,5 20,16' \
  -fill '#4CAF50' -draw 'polygon 3,16 9,9 13,13 16,10 20,15 20,16' -fill '#FFEB3B' -draw 'circle 16,8 16,6.5' \
  -fill '#37474F' -draw 'rectangle 9,18 14,21' -draw 'rectangle 6,21 17,22' "PNG24:$out/screen_landscape.png"

# ---------------------------------------------------------------- installer
im -size 490x330 xc:white \
  \( -size 490x120 gradient:'#0E5AAE-#2C90E2' \) -geometry +0+0 -composite \
  -fill 'rgba(255,255,255,0.07)' -draw 'circle 430,-20 600,-20' \
  -fill white -draw 'roundrectangle 128,50 168,90 10,10' \
  -fill "$BLUE" -draw 'roundrectangle 137,59 159,64 2,2' -draw 'roundrectangle 146,59 151,82 2,2' \
  -fill "$ORANGE" -draw 'circle 159,82 162,82' \
  -font "$FONT" -fill white -pointsize 28 -annotate +180+80 'Tevrosk' -pointsize 14 -annotate +302+78 '一键重装系统' \
  "PNG24:$out/installer_background.png"
states quick_install 141 47 快速安装 18

# ---------------------------------------------------------------- icons
im -size 16x16 xc:none -fill "$BLUE" -draw 'roundrectangle 0,0 15,15 4,4' -fill white \
  -draw 'rectangle 4,3 11,5' -draw 'rectangle 7,3 8,12' -fill "$ORANGE" -draw 'rectangle 10,11 12,13' \
  -define icon:auto-resize=16 "$tmp/tray.png"
im "$tmp/tray.png" -depth 8 "ICO:$out/tray_icon.ico"
for s in 16 32 48; do
  im -size 48x48 xc:none -fill "$BLUE" -draw 'roundrectangle 0,0 47,47 11,11' -fill white \
    -draw 'roundrectangle 11,9 37,15 2,2' -draw 'roundrectangle 21,9 27,38 2,2' -fill "$ORANGE" -draw 'circle 36,37 39,37' \
    -resize "${s}x${s}" "$tmp/app$s.png"
done
im "$tmp/app16.png" "$tmp/app32.png" "$tmp/app48.png" "ICO:$out/app.ico"

# ---------------------------------------------------------------- resource script
# A picture's resource name is its file's stem without "_": the linker sorts
# the names ignoring case the lower-case way, the loader searches them the
# upper-case way, and only letters and digits order alike both ways.
{
  echo "// Generated by make_pictures.sh: every picture as RCDATA under its file's stem without \"_\"."
  for f in "$out"/*; do
    b=$(basename "$f")
    [ "$b" = app.ico ] && continue
    stem=${b%.*}
    echo "${stem//_/} RCDATA \"ui/pictures/$b\""
  done
} >"$here/pictures.rc"
dups=$(grep -v '^//' "$here/pictures.rc" | awk '{ print toupper($1) }' | sort | uniq -d)
[ -z "$dups" ] || { echo "make_pictures: resource names clash: $dups" >&2; exit 1; }
echo "make_pictures: $(ls "$out" | wc -l) files in $out"
