#!/usr/bin/env python3
"""Reads the built boot payload back with mtools and checks it byte for byte."""
import os
import subprocess
import sys

out = sys.argv[1]
failures = []


def check(what, got, expected):
    if got != expected:
        failures.append(f"{what}: got {got!r}, expected {expected!r}")


AUTOEXEC = (
    "@ECHO OFF\r\n"
    "REM Tevrosk DOS floppy: mounts the hard-disk volumes, takes {b} from the\r\n"
    "REM last drive C: to Y: whose root holds it, and runs it (one Ghost line).\r\n"
    "REM Outside components this image expects in its root, not supplied with\r\n"
    "REM this build: the DOS system files, RAMDISK.EXE, XMSMAN.EXE, DPMIHOST.EXE,\r\n"
    "REM NDOS.EXE (FAT and NTFS volumes) and GHOST.EXE.\r\n"
    "RAMDISK.EXE Z: 16384\r\n"
    "PATH A:\\\r\n"
    "XMSMAN.EXE\r\n"
    "DPMIHOST.EXE\r\n"
    "ndos -lfn -mountall -cp:936\r\n"
    "Z:\r\n"
    "CALL A:\\BATCH.BAT\r\n"
    "IF EXIST Z:\\{b} CALL Z:\\{b}\r\n"
)
BATCH = (
    "@ECHO OFF\r\n"
    "REM The last drive C: to Y: whose root holds {b} wins.\r\n"
    "SET SRC=\r\n"
    "FOR %%D IN (C D E F G H I J K L M N O P Q R S T U V W X Y) DO IF EXIST %%D:\\{b} SET SRC=%%D\r\n"
    "IF \"%SRC%\"==\"\" GOTO NONE\r\n"
    "COPY %SRC%:\\{b} {b}\r\n"
    "XCOPY %SRC%:\\{b} . /Y\r\n"
    "REM Windows XP's boot.ini was saved as boot.bak before the loader entry went in.\r\n"
    "IF NOT EXIST %SRC%:\\boot.bak GOTO END\r\n"
    "ATTRIB -H -S -R %SRC%:\\boot.bak\r\n"
    "ATTRIB -H -S -R %SRC%:\\boot.ini\r\n"
    "DEL %SRC%:\\boot.ini\r\n"
    "REN %SRC%:\\boot.bak boot.ini\r\n"
    "ATTRIB +H +S +R %SRC%:\\boot.ini\r\n"
    "GOTO END\r\n"
    ":NONE\r\n"
    "ECHO {b} was not found on C: to Y:.\r\n"
    ":END\r\n"
)

env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
for image, batch in (("rdos.ima", "ghost.bat"), ("hyrdos.ima", "hyghost.bat")):
    path = os.path.join(out, image)
    data = open(path, "rb").read()
    check(f"{image} size", len(data), 2949120)
    check(f"{image} FAT type", data[54:62], b"FAT12   ")
    check(f"{image} sectors", int.from_bytes(data[19:21], "little"), 5760)
    check(f"{image} bytes per sector", int.from_bytes(data[11:13], "little"), 512)
    check(f"{image} media byte", data[21], 0xF0)
    names = subprocess.run(["mdir", "-b", "-i", path, "::"], env=env, capture_output=True, text=True, check=True)
    check(f"{image} files", sorted(names.stdout.split()), ["::/AUTOEXEC.BAT", "::/BATCH.BAT"])
    for name, template in (("AUTOEXEC.BAT", AUTOEXEC), ("BATCH.BAT", BATCH)):
        got = subprocess.run(["mtype", "-i", path, "::" + name], env=env, capture_output=True, check=True).stdout
        check(f"{image} {name}", got, template.replace("{b}", batch).encode("ascii"))
    fsck = subprocess.run(["fsck.fat", "-n", path], capture_output=True, text=True)
    check(f"{image} fsck.fat exit", fsck.returncode, 0)

mbr = open(os.path.join(out, "grldr.mbr"), "rb").read()
check("grldr.mbr size", len(mbr), 8192)

grldr = open(os.path.join(out, "grldr"), "rb").read().decode("gbk")
lines = grldr.split("\n")
check("grldr timeout", [l for l in lines if l.startswith("timeout")], ["timeout 10"])
check("grldr default", [l for l in lines if l.startswith("default")], ["default 0"])
check("grldr titles", [l for l in lines if l.startswith("title ")], [
    "title Tevrosk系统自动运行\\n10秒后自动进入重装",
    "title 手动一键备份系统",
    "title 手动一键还原系统",
    "title =====>重启计算机\\n",
    "title =====>关闭计算机\\n",
])
images = [l for l in lines if l.startswith("map --mem")]
check("grldr images by entry", images,
      ["map --mem /rdos.ima (fd0)", "map --mem /rdos.ima (fd0)", "map --mem /hyrdos.ima (fd0)"])

for f in failures:
    print("FAIL", f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
