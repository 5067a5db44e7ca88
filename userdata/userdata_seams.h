// Seam for tests under Wine: where the current user's folders are. The
// product never sets it.
#pragma once
#include "runtime/text.h"

using UserFolderQuery = Text (*)(int code);
// nullptr restores GetSpecialFolder. Gives the previous query.
UserFolderQuery SetUserFolderQueryForTesting(UserFolderQuery query);

// Stands in for the system's file copy (wide "\\?\" paths, the flag that
// refuses an existing target); true when it copied. nullptr restores
// CopyFileW. Gives the previous call.
using FileCopyCall = bool (*)(const wchar_t* from, const wchar_t* to, bool failIfExists);
FileCopyCall SetFileCopyCallForTesting(FileCopyCall call);
