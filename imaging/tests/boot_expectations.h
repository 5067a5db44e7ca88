// What the boot preparation leaves, byte for byte, for the tests that check
// it: the two menus, the stand-in bcdedit's calls and its store after a
// request for the one-time boot.
#pragma once

inline const char kStandardMenu[] =
    "\xEF\xBB\xBFtimeout 5\r\ndefault 0\r\ncolor blue\r\n\r\n#graphicsmode -1 800:600\r\n\r\n"
    "#font /Boot/grub/234.hex\r\ncolor border=0xffffff\r\n\r\ntitle YES>>>>>>>>>\r\n"
    "map --mem /rdos.ima (fd0)\r\nmap --hook\r\nchainloader (fd0)+1\r\nrootnoverify (fd0)\r\n\r\n"
    "title NO<<<<<<<<<<\r\nconfigfile (md)4+8\r\n";
inline const char kRestoreMenu[] =
    "\xEF\xBB\xBFtimeout 5\r\ndefault 0\r\ncolor blue\r\n\r\n#graphicsmode -1 800:600\r\n\r\n"
    "#font /Boot/grub/234.hex\r\ncolor border=0xffffff\r\n\r\ntitle YES>>>>>>>>>\r\n"
    "map --mem /hyrdos.ima (fd0)\r\nmap --hook\r\nchainloader (fd0)+1\r\nrootnoverify (fd0)\r\n\r\n"
    "title NO<<<<<<<<<<\r\nconfigfile (md)4+8\r\n";

inline const char* const kBcdCalls[] = {
    "/create  {ffffffff-8d96-11de-8e71-ffffffffffff} /d \"Tevrosk重装系统\" /application BOOTSECTOR",
    "/set {ffffffff-8d96-11de-8e71-ffffffffffff} device partition=C:",
    "/set  {ffffffff-8d96-11de-8e71-ffffffffffff}  path  \\grldr.mbr",
    "/displayorder {ffffffff-8d96-11de-8e71-ffffffffffff} /addlast",
    "/bootsequence {ffffffff-8d96-11de-8e71-ffffffffffff}",
    "/timeout 5",
};
inline const char kStoreAfterBootSequence[] =
    "timeout=5\r\n"
    "displayorder={current},{ffffffff-8d96-11de-8e71-ffffffffffff}\r\n"
    "bootsequence={ffffffff-8d96-11de-8e71-ffffffffffff}\r\n"
    "[{ffffffff-8d96-11de-8e71-ffffffffffff}]\r\n"
    "description=Tevrosk重装系统\r\n"
    "application=BOOTSECTOR\r\n"
    "device=partition=C:\r\n"
    "path=\\grldr.mbr\r\n";
