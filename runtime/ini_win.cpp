#include <windows.h>

#include "runtime/ini.h"

namespace {

const char* SkipLowBytes(const Text& t) {
  const char* p = t.c_str();
  while (*p && static_cast<unsigned char>(*p) <= 0x20) ++p;
  return p;
}

}  // namespace

// An empty file, section or key would make the profile function list
// names instead of reading a value, so it gives "" and not the default.
Text ReadIniText(const Text& file, const Text& section, const Text& key, const Text& defaultValue) {
  const char* f = SkipLowBytes(file);
  const char* s = SkipLowBytes(section);
  const char* k = SkipLowBytes(key);
  if (!*f || !*s || !*k) return Text();
  std::string buffer(10240, '\0');
  DWORD n = GetPrivateProfileStringA(s, k, defaultValue.c_str(), &buffer[0], static_cast<DWORD>(buffer.size()), f);
  buffer.resize(n);
  return buffer;
}

bool WriteIniText(const Text& file, const Text& section, const char* key, const char* value) {
  return WritePrivateProfileStringA(section.c_str(), key, value, file.c_str()) != 0;
}
