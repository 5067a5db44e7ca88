// Known Wine gaps, in one place: a test that Wine cannot pass as Windows
// would names the gap here and keeps its Windows expectation.
#pragma once
#include <windows.h>

inline bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// Wine reports FILE_ATTRIBUTE_ARCHIVE on every file and cannot clear it.
inline DWORD WineArchiveGap() { return UnderWine() ? FILE_ATTRIBUTE_ARCHIVE : 0; }
