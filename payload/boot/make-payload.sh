#!/usr/bin/env bash
# Builds one boot payload file from the sources beside this script.
#   make-payload.sh floppy OUT BATCHNAME   2.88 MB FAT12 image with AUTOEXEC.BAT
#                                          and BATCH.BAT naming BATCHNAME
#   make-payload.sh grldr OUT              the loader stand-in (menu text, GBK)
#   make-payload.sh grldr-mbr OUT          the 8,192-byte boot-sector stand-in
# Output is the same at every build: fixed volume id, label and file times.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
kind=${1:?kind}; out=${2:?output}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export MTOOLS_SKIP_CHECK=1 TZ=UTC

# DOS wants CR LF; the sources are kept with LF.
dos_text() { sed -e "s/@BATCH@/$2/g" -e 's/$/\r/' "$here/$1"; }

case "$kind" in
  floppy)
    batch=${3:?batch name}
    dos_text AUTOEXEC.BAT.in "$batch" >"$work/AUTOEXEC.BAT"
    dos_text BATCH.BAT.in "$batch" >"$work/BATCH.BAT"
    touch -d '2026-01-01 00:00:00' "$work/AUTOEXEC.BAT" "$work/BATCH.BAT"
    rm -f "$work/img"
    # The standard 2.88 MB layout: 5,760 sectors of 512 bytes, 36 per track,
    # 2 heads, 2 sectors per cluster, 240 root entries, media byte F0.
    mkfs.fat -C -F 12 -S 512 -s 2 -f 2 -r 240 -g 2/36 -M 0xF0 -n VEXLODOS --invariant \
      "$work/img" 2880 >/dev/null
    mcopy -m -i "$work/img" "$work/AUTOEXEC.BAT" "$work/BATCH.BAT" ::
    mv "$work/img" "$out"
    ;;
  grldr)
    iconv -f UTF-8 -t GBK "$here/grldr.menu" >"$work/grldr"
    mv "$work/grldr" "$out"
    ;;
  grldr-mbr)
    { printf 'Stand-in for the loader boot-sector file chained by the Windows boot manager; it does not boot.\r\n'
      head -c 8192 /dev/zero; } | head -c 8192 >"$work/mbr"
    mv "$work/mbr" "$out"
    ;;
  *) echo "make-payload.sh: unknown kind $kind" >&2; exit 2 ;;
esac
