// The pure rules of the process and shell operations.
#include "runtime/gbk.h"
#include "runtime/process.h"

// Only the last part decides: "C:\a.b\link" still needs ".lnk". The last
// "\" is found by character, so 乗's trail byte is no separator.
Text ShortcutFileName(const Text& link) {
  if (link.find('.', gbk::LastPartStart(link)) != Text::npos) return link;
  return link + ".lnk";
}

namespace {
int Clamp(int show) { return show < 1 ? 1 : show > 6 ? 6 : show; }
}  // namespace

// SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNOACTIVATE, SW_MINIMIZE.
int ShowCommandForRunProgram(int show) {
  static const int kShow[] = {0, 1, 2, 3, 4, 6};
  return kShow[Clamp(show) - 1];
}

// As above, but 5 shows without activating through SW_SHOWNA.
int ShowCommandForShellVerb(int show) {
  static const int kShow[] = {0, 1, 2, 3, 8, 6};
  return kShow[Clamp(show) - 1];
}

const char* ShellVerbName(int verb) {
  switch (verb) {
    case 1:
      return "edit";
    case 2:
      return "explore";
    case 3:
      return "find";
    case 4:
      return "open";
    case 5:
      return "print";
    default:
      return nullptr;
  }
}
