// xldl.dll's side of the host process: start it beside the library, pass it
// one command at a time, notice when it is gone.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

void LinkInit(HMODULE self);
// Starts the host when none runs; true once it answered.
bool LinkStart(bool waitForAnswer);
void LinkStop();
bool LinkRunning();
// False when the host did not answer: it ended, broke the pipe or hung (it
// is then ended and LinkRunning turns false).
bool LinkCall(uint32_t op, const void* body, uint32_t n, int32_t* result, std::vector<uint8_t>* reply);
DWORD LinkHostPid();
// The folder of xldl.dll, without a trailing backslash.
std::wstring LinkFolder();

}  // namespace engine
