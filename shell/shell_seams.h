// Seams for tests under Wine: the web browser and the file manager, which a
// test must not start. The product never sets them.
#pragma once
#include "runtime/text.h"

using PageOpener = void (*)(const Text& url);
// nullptr restores OpenWebPage. Gives the previous opener.
PageOpener SetPageOpenerForTesting(PageOpener opener);
using FolderOpener = void (*)(const Text& folder);
// nullptr restores ExecuteShellVerb's default action. Gives the previous one.
FolderOpener SetFolderOpenerForTesting(FolderOpener opener);
// The check pages' pauses between steps (ms each), which only pace what the
// user sees; nullptr restores the real wait. Gives the previous one.
using CheckPause = void (*)(int ms);
CheckPause SetCheckPauseForTesting(CheckPause pause);
