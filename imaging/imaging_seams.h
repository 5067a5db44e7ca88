// Seams for tests under Wine: the free-space figure of a drive and the
// restart call. The product never sets them.
#pragma once
#include <cstdint>

#include "runtime/text.h"

using FreeSpaceQuery = int32_t (*)(const Text& letter);
// nullptr restores GetDiskFreeKilobytes. Gives the previous query.
FreeSpaceQuery SetFreeSpaceQueryForTesting(FreeSpaceQuery query);

// Receives ExitWindowsEx's flags and reason in place of the real call.
using RestartCall = void (*)(unsigned flags, unsigned long reason);
// nullptr restores ExitWindowsEx. Gives the previous call.
RestartCall SetRestartCallForTesting(RestartCall call);

// The restart actions' longest wait for the start-up preparation
// (kStartupPreparationWaitMs); 0 or less restores it. Gives the previous.
int SetStartupPreparationWaitForTesting(int ms);
