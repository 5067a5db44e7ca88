#!/usr/bin/env bash
# Runs a test program with C:\zuv\download of the build's Wine prefix turned
# into a link to another folder, as a user may leave it between two runs;
# puts a plain folder back afterwards.
#   with_linked_engine_folder.sh BUILD COMMAND [ARGS]
# Wine makes no links from inside (its junction and symbolic link calls do
# nothing), so the link is made here.
set -euo pipefail
build=$1; shift
c=$build/wine/prefix/drive_c
mkdir -p "$c/zuv" "$c/zuv-elsewhere"
rm -rf "$c/zuv/download"
ln -s ../zuv-elsewhere "$c/zuv/download"
set +e
"$@"
rc=$?
set -e
rm -f "$c/zuv/download"
rm -rf "$c/zuv-elsewhere"
mkdir -p "$c/zuv/download"
exit $rc
