// The texts of the boot hand-over: the loader's menu file, the bcdedit
// command lines and the version rule that picks the boot-entry path.
// Pure code.
#pragma once
#include <cstdint>

#include "runtime/text.h"

inline const char* const kBootEntryId = "{ffffffff-8d96-11de-8e71-ffffffffffff}";

// menu.lst as laid down at every start: UTF-8 signature, 17 lines with CR
// LF, 260 bytes; its default entry boots rdos.ima (ghost.bat).
Text StandardMenuText();
// The same menu with the default entry booting hyrdos.ima (hyghost.bat),
// laid down for the one restart that a restore request makes; the next
// InstallBootFiles puts the standard menu back.
Text RestoreMenuText();

// The command lines of AddBcdBootEntry, in order; systemDirectory is the
// System folder ("C:\Windows\system32\"), whose first two characters name
// the partition.
TextArray BuildBcdCommandLines(const Text& displayName, const Text& systemDirectory, bool rebootRequested);

// 1..6 for Windows 2000, XP, 2003, Vista, 7, 8 (and later); -1 otherwise.
// versionWord is GetVersion's result (low byte major, next byte minor).
int WindowsVersionCodeOf(uint32_t versionWord);
// Vista and later take the boot configuration, the rest boot.ini.
inline bool UsesBootConfiguration(int versionCode) { return versionCode >= 4 && versionCode <= 6; }
