// The system functions that some Windows the program runs on lacks, bound
// at their first call; each gives nullptr where the system has none.
#pragma once
#include <winsock2.h>
#include <windows.h>
#include <ipexport.h>
#include <icmpapi.h>

#include "runtime/late_bound.h"
#include "runtime/outside.h"

namespace late {

// No header for XP declares it; ntdll has it from 2000 on.
using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);

// GetVersionEx reports 6.2 to programs without the newer compatibility
// entries; ntdll's own query tells the truth.
inline LateBound<RtlGetVersionFn> RtlGetVersion{TryBindOutsideFunction, "ntdll.dll", "RtlGetVersion"};
// Windows 95 before OSR2 has only the cluster query.
inline LateBound<decltype(&::GetDiskFreeSpaceExA)> GetDiskFreeSpaceExA{TryBindOutsideFunction, "kernel32.dll",
                                                                       "GetDiskFreeSpaceExA"};
// Windows 2000 and XP before SP2 lack it; such a system is 32-bit.
inline LateBound<decltype(&::IsWow64Process)> IsWow64Process{TryBindOutsideFunction, "kernel32.dll", "IsWow64Process"};
// Vista and later keep messages of a less trusted process (the shell, when
// the program runs elevated) from its windows unless let through: per
// process on Vista, per window from 7 on. No header for XP declares them.
using ChangeWindowMessageFilterExFn = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
using ChangeWindowMessageFilterFn = BOOL(WINAPI*)(UINT, DWORD);
inline LateBound<ChangeWindowMessageFilterExFn> ChangeWindowMessageFilterEx{TryBindOutsideFunction, "user32.dll",
                                                                            "ChangeWindowMessageFilterEx"};
inline LateBound<ChangeWindowMessageFilterFn> ChangeWindowMessageFilter{TryBindOutsideFunction, "user32.dll",
                                                                        "ChangeWindowMessageFilter"};
inline LateBound<decltype(&::IcmpCreateFile)> IcmpCreateFile{TryBindOutsideFunction, "icmp.dll", "IcmpCreateFile"};
inline LateBound<decltype(&::IcmpSendEcho)> IcmpSendEcho{TryBindOutsideFunction, "icmp.dll", "IcmpSendEcho"};
inline LateBound<decltype(&::IcmpCloseHandle)> IcmpCloseHandle{TryBindOutsideFunction, "icmp.dll", "IcmpCloseHandle"};

}  // namespace late
