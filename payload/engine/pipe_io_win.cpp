#include "payload/engine/pipe_io_win.h"

#include "payload/engine/wire.h"

namespace engine {

bool WriteAll(HANDLE pipe, const void* data, DWORD n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    DWORD done = 0;
    if (!WriteFile(pipe, p, n, &done, nullptr) || done == 0) return false;
    p += done;
    n -= done;
  }
  return true;
}

bool ReadAll(HANDLE pipe, void* data, DWORD n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    DWORD done = 0;
    if (!ReadFile(pipe, p, n, &done, nullptr) || done == 0) return false;
    p += done;
    n -= done;
  }
  return true;
}

bool ReadAllWatching(HANDLE pipe, void* data, DWORD n, HANDLE peer, DWORD timeoutMs) {
  char* p = static_cast<char*>(data);
  DWORD start = GetTickCount();
  while (n > 0) {
    DWORD avail = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &avail, nullptr)) return false;
    if (avail > 0) {
      DWORD done = 0;
      if (!ReadFile(pipe, p, avail < n ? avail : n, &done, nullptr) || done == 0) return false;
      p += done;
      n -= done;
      continue;
    }
    // The wait doubles as the poll interval; a signalled peer has ended, but
    // what it wrote before may still be in the pipe, so look once more.
    if (WaitForSingleObject(peer, 1) == WAIT_OBJECT_0) {
      if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &avail, nullptr) && avail > 0) continue;
      return false;
    }
    if (GetTickCount() - start > timeoutMs) return false;
  }
  return true;
}

namespace {
bool FinishFrame(const uint8_t* header, uint32_t* word, std::vector<uint8_t>* body, uint32_t* n) {
  if (!DecodeHeader(header, word, n)) return false;
  body->assign(*n, 0);
  return true;
}
}  // namespace

bool ReadFrame(HANDLE pipe, uint32_t* word, std::vector<uint8_t>* body) {
  uint8_t h[kFrameHeader];
  uint32_t n = 0;
  if (!ReadAll(pipe, h, kFrameHeader) || !FinishFrame(h, word, body, &n)) return false;
  return n == 0 || ReadAll(pipe, body->data(), n);
}

bool ReadFrameWatching(HANDLE pipe, uint32_t* word, std::vector<uint8_t>* body, HANDLE peer, DWORD timeoutMs) {
  uint8_t h[kFrameHeader];
  uint32_t n = 0;
  if (!ReadAllWatching(pipe, h, kFrameHeader, peer, timeoutMs) || !FinishFrame(h, word, body, &n)) return false;
  return n == 0 || ReadAllWatching(pipe, body->data(), n, peer, timeoutMs);
}

bool WriteFrame(HANDLE pipe, uint32_t word, const void* body, uint32_t n) {
  std::vector<uint8_t> f = EncodeFrame(word, body, n);
  return WriteAll(pipe, f.data(), static_cast<DWORD>(f.size()));
}

}  // namespace engine
