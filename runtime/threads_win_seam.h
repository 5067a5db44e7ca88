// The wait that WaitPumpingMessages makes, replaceable so tests can make it
// fail. Internal to the run time.
#pragma once
#include <windows.h>

using MsgWaitFunction = DWORD(WINAPI*)(DWORD, const HANDLE*, BOOL, DWORD, DWORD);
// nullptr restores MsgWaitForMultipleObjects; gives the previous one.
MsgWaitFunction SetMsgWaitFunctionForTesting(MsgWaitFunction wait);
