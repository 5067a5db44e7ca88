/*
 * Turns one raw resource of the running executable into Bytes; a failed lookup returns empty
 * before anything is loaded or measured.
 */
#include "imaging/payload_win.h"

#include <windows.h>

Bytes LoadPayload(int resourceId) {
  HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(resourceId), MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!info) return Bytes();
  HGLOBAL loaded = LoadResource(nullptr, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return BytesFromMemory(data, static_cast<int>(SizeofResource(nullptr, info)));
}
