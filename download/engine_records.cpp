#include "download/engine_records.h"

#include <cstring>

void PutEngineText(uint16_t* member, int units, const Bytes& engineText) {
  if (units <= 0) return;
  size_t n = engineText.size() / 2;
  if (n > static_cast<size_t>(units - 1)) n = static_cast<size_t>(units - 1);
  for (size_t i = 0; i < n; ++i) {
    member[i] = static_cast<uint16_t>(static_cast<unsigned char>(engineText[2 * i]) |
                                      static_cast<unsigned char>(engineText[2 * i + 1]) << 8);
  }
  // A cut text still ends in a zero unit; an uncut one brought its own.
  if (n > 0) member[n] = 0;
}

void FillCreateTaskParam(EngineTaskParam& p, const NewTaskTexts& t) {
  std::memset(&p, 0, sizeof p);
  PutEngineText(p.url, kUrlUnits, t.url);
  PutEngineText(p.referrer, kUrlUnits, t.referrer);
  PutEngineText(p.cookies, kCookieUnits, t.cookies);
  PutEngineText(p.fileName, kPathUnits, t.fileName);
  PutEngineText(p.saveFolder, kPathUnits, t.saveFolder);
  p.taskKind = 10;
  p.originOnly = t.originOnly;
  p.noAutoRename = t.noAutoRename;
  p.resume = t.resume;
}

void FillDeleteTempFileParam(EngineTaskParam& p, const Bytes& fileName, const Bytes& saveFolder) {
  std::memset(&p, 0, sizeof p);
  PutEngineText(p.fileName, kPathUnits, fileName);
  PutEngineText(p.saveFolder, kPathUnits, saveFolder);
}

Bytes UnitsBeforeZero(const Bytes& utf16) {
  size_t i = 0;
  while (i + 1 < utf16.size() && (utf16[i] != '\0' || utf16[i + 1] != '\0')) i += 2;
  return utf16.substr(0, i);
}
