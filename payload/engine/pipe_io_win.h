// Whole-frame reads and writes on the anonymous pipes between xldl.dll and
// its host.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace engine {

bool WriteAll(HANDLE pipe, const void* data, DWORD n);
// Blocks until n bytes came or the pipe broke.
bool ReadAll(HANDLE pipe, void* data, DWORD n);
// As ReadAll, but gives up when `peer` (a process handle) ends or the
// deadline passes, so a dead or hung host cannot hang the caller.
bool ReadAllWatching(HANDLE pipe, void* data, DWORD n, HANDLE peer, DWORD timeoutMs);

// One frame: word and body.
bool ReadFrame(HANDLE pipe, uint32_t* word, std::vector<uint8_t>* body);
bool ReadFrameWatching(HANDLE pipe, uint32_t* word, std::vector<uint8_t>* body, HANDLE peer, DWORD timeoutMs);
bool WriteFrame(HANDLE pipe, uint32_t word, const void* body, uint32_t n);

}  // namespace engine
