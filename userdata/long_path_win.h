// GBK paths as wide "\\?\" paths, so that the copy is not held to MAX_PATH.
#pragma once
#include <string>

#include "runtime/text.h"

// "X:\..." to "\\?\X:\...", "\\server\share\..." to "\\?\UNC\server\...";
// any other path unchanged; "" when the text has no wide form.
std::wstring LongPathOf(const Text& path);
bool IsDirectoryAt(const Text& path);
// Clears the attributes that keep a file from being deleted, then deletes it.
void RemoveFileForce(const std::wstring& longPath);
