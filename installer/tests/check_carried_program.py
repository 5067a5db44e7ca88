#!/usr/bin/env python3
"""Checks the built installer's resources, read from its PE file on the host:
the carried program is the main program byte for byte (RCDATA), and the
manifest asks for administrator rights and common controls 6.

usage: check_carried_program.py INSTALLER.EXE MAIN.EXE RESOURCE_ID
"""
import struct
import sys

RT_RCDATA, RT_MANIFEST = 10, 24


def resources(pe):
    """{(type, id): bytes} for the numeric ids of a PE32 file's resource tree."""
    (lfanew,) = struct.unpack_from("<I", pe, 0x3C)
    assert pe[lfanew:lfanew + 4] == b"PE\0\0", "no PE signature"
    coff = lfanew + 4
    sections, opt_size = struct.unpack_from("<H12xH", pe, coff + 2)
    opt = coff + 20
    assert struct.unpack_from("<H", pe, opt)[0] == 0x10B, "not PE32"
    rsrc_rva, _ = struct.unpack_from("<II", pe, opt + 96 + 2 * 8)
    table = []
    for i in range(sections):
        vsize, va, raw_size, raw_ptr = struct.unpack_from("<IIII", pe, opt + opt_size + 40 * i + 8)
        table.append((va, max(vsize, raw_size), raw_ptr))

    def at(rva):
        for va, size, raw in table:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError("RVA %#x outside every section" % rva)

    base = at(rsrc_rva)

    def entries(offset):
        named, ids = struct.unpack_from("<HH", pe, base + offset + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", pe, base + offset + 16 + 8 * i)
            yield name, target

    found = {}
    for rtype, to_ids in entries(0):
        for rid, to_langs in entries(to_ids & 0x7FFFFFFF):
            for _, leaf in entries(to_langs & 0x7FFFFFFF):
                data_rva, size = struct.unpack_from("<II", pe, base + leaf)
                key = (rtype, rid)
                assert key not in found, "more than one language for %r" % (key,)
                found[key] = pe[at(data_rva):at(data_rva) + size]
    return found


def main():
    installer_path, main_path, rid = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(installer_path, "rb") as f:
        installer = f.read()
    with open(main_path, "rb") as f:
        main_program = f.read()
    res = resources(installer)
    failures = []
    carried = res.get((RT_RCDATA, rid))
    if carried is None:
        failures.append("no RCDATA %d" % rid)
    elif carried != main_program:
        failures.append("RCDATA %d: %d bytes, main program %d bytes, equal: no" % (rid, len(carried), len(main_program)))
    if not main_program.startswith(b"MZ"):
        failures.append("main program does not begin with MZ")
    manifest = res.get((RT_MANIFEST, 1), b"")
    for needle in (b'level="requireAdministrator"', b'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'):
        if needle not in b" ".join(manifest.split()):
            failures.append("manifest lacks %s" % needle.decode())
    for f in failures:
        print("FAIL:", f)
    print("carried %d bytes; manifest %d bytes" % (len(carried or b""), len(manifest)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
