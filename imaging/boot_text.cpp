#include "imaging/boot_text.h"

#include <cmath>

namespace {

Text MenuText(const char* image) {
  static const char* const kBefore[] = {
      "timeout 5",
      "default 0",
      "color blue",
      "",
      "#graphicsmode -1 800:600",
      "",
      "#font /Boot/grub/234.hex",
      "color border=0xffffff",
      "",
      "title YES>>>>>>>>>",
  };
  static const char* const kAfter[] = {
      "map --hook", "chainloader (fd0)+1", "rootnoverify (fd0)", "", "title NO<<<<<<<<<<", "configfile (md)4+8",
  };
  Text t = "\xEF\xBB\xBF";
  for (const char* line : kBefore) t += Text(line) + "\r\n";
  t += Text("map --mem /") + image + " (fd0)\r\n";
  for (const char* line : kAfter) t += Text(line) + "\r\n";
  return t;
}

}  // namespace

Text StandardMenuText() { return MenuText("rdos.ima"); }
Text RestoreMenuText() { return MenuText("hyrdos.ima"); }

TextArray BuildBcdCommandLines(const Text& displayName, const Text& systemDirectory, bool rebootRequested) {
  const Text id = kBootEntryId;
  TextArray lines;
  // The doubled blanks are what the program has always sent; bcdedit takes them.
  lines.Add("cmd /c bcdedit /create  " + id + " /d " + "\"" + displayName + "\"" + " /application BOOTSECTOR");
  lines.Add("cmd /c bcdedit /set " + id + " device partition=" + LeftText(systemDirectory, 2));
  lines.Add("cmd /c bcdedit /set  " + id + "  path  \\grldr.mbr");
  lines.Add("cmd /c bcdedit /displayorder " + id + " /addlast");
  if (rebootRequested) lines.Add("cmd /c bcdedit /bootsequence " + id);
  lines.Add("cmd /c bcdedit /timeout 5");
  return lines;
}

int WindowsVersionCodeOf(uint32_t versionWord) {
  const int major = static_cast<int>(versionWord & 0xFF);
  const int minor = static_cast<int>((versionWord >> 8) & 0xFF);
  const double value = major + minor / 10.0;
  static const double kValues[] = {5.0, 5.1, 5.2, 6.0, 6.1, 6.2};
  for (int i = 0; i < 6; ++i)
    if (std::fabs(value - kValues[i]) <= 1e-7) return i + 1;
  return -1;
}
