// Finding and ending processes by name or id (Toolhelp). Windows side.
#pragma once
#include <cstdint>

#include "runtime/text.h"

// Id of the first process in the snapshot whose executable file name equals
// name (ASCII case ignored unless caseSensitive); 0 when none does.
int32_t FindProcessIdByName(const Text& name, bool caseSensitive = false);
// True when the process was terminated (exit code 0). Without an id: this
// program's own process.
bool TerminateProcessById(int32_t id);
bool TerminateProcessById();
int32_t GetOwnProcessId();
