// The small fixed rules of the window services, apart from Win32.
#include "ui/ui.h"

int MessageBoxFlags(int flags) {
  const int kSystemModal = 0x1000, kTaskModal = 0x2000;
  return (flags & kSystemModal) ? flags : (flags | kTaskModal);
}

// Windows numbers the buttons IDOK 1, IDCANCEL 2, IDABORT 3, IDRETRY 4,
// IDIGNORE 5, IDYES 6, IDNO 7; the program counts them from 0.
int MessageBoxResultNumber(int windowsResult) {
  return windowsResult >= 1 && windowsResult <= 7 ? windowsResult - 1 : -1;
}

// MB_OK 0, MB_OKCANCEL 1, MB_ABORTRETRYIGNORE 2, MB_YESNOCANCEL 3, MB_YESNO 4,
// MB_RETRYCANCEL 5 in the low four bits.
int MessageBoxDroppedAnswer(int flags) {
  const int kOk = 0, kCancel = 1, kAbort = 2, kNo = 6;
  switch (flags & 0xF) {
    case 0:
      return kOk;
    case 2:
      return kAbort;
    case 4:
      return kNo;
    default:
      return kCancel;
  }
}

// Cut to 62 bytes, never inside a double-byte character (a lone lead byte
// would turn into a stray glyph in the tip).
Text CutTrayTip(const Text& tip) {
  const size_t kMax = 62;
  if (tip.size() <= kMax) return tip;
  size_t end = 0;
  while (end < tip.size()) {
    size_t step = (IsLeadByte(static_cast<unsigned char>(tip[end])) && end + 1 < tip.size()) ? 2 : 1;
    if (end + step > kMax) break;
    end += step;
  }
  return tip.substr(0, end);
}
