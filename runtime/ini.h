// INI texts through the Windows profile functions.
#pragma once
#include "runtime/text.h"

Text ReadIniText(const Text& file, const Text& section, const Text& key, const Text& defaultValue = "");
// An omitted (null) key deletes the section, an omitted value the key.
bool WriteIniText(const Text& file, const Text& section, const char* key = nullptr, const char* value = nullptr);
