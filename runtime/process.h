// Starting programs and shell actions.
#pragma once
#include <cstdint>

#include "runtime/text.h"

// show: 1 hidden, 2 normal, 3 minimised, 4 maximised, 5 not activated, 6 minimise.
bool RunProgram(const Text& commandLine, bool wait, int show = 2);
void OpenWebPage(const Text& url);
// verb: 1 edit, 2 explore, 3 find, 4 open, 5 print, other: the default action.
void ExecuteShellVerb(int verb, const Text& file, const Text& parameters = "", const Text& folder = "", int show = 2);
bool CreateShortcut(const Text& link, const Text& target, const Text& description = "", const Text& arguments = "",
                    const Text& folder = "");
// The link path as saved: ".lnk" added when its last part has no dot. Pure.
Text ShortcutFileName(const Text& link);

// Shows codes mapped to the Windows SW_ values (pure, for testing).
int ShowCommandForRunProgram(int show);
int ShowCommandForShellVerb(int show);
const char* ShellVerbName(int verb);  // nullptr: the default action
