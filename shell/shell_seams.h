// Seams for tests under Wine: the web browser and the file manager, which a
// test must not start, and the steps of the start-up's boot preparation.
// The product never sets them.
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

// Called on the initialisation thread as its boot preparation reaches each
// step, so a test can hold it there. nullptr: none. Gives the previous hook.
enum class StartupStep {
  kBackupBoot,   // before PrepareBackupBoot
  kRestoreBoot,  // between PrepareBackupBoot and PrepareRestoreBoot
  kPrepared,     // after both, the preparation still marked running
};
using StartupStepHook = void (*)(StartupStep step);
StartupStepHook SetStartupStepHookForTesting(StartupStepHook hook);
