// Our stand-in for the boot-configuration editor: takes the command lines
// that the program sends and keeps the entries in bcdedit-store.txt beside
// itself; every argument text it got is appended to bcdedit-calls.txt, so
// tests can read both. It touches no real boot configuration.
#include <windows.h>

#include <cstdio>
#include <string>

#include "payload/bcdedit/bcdedit_store.h"

namespace {

std::string BesideMe(const char* name) {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  const size_t slash = dir.find_last_of('\\');
  return (slash == std::string::npos ? std::string() : dir.substr(0, slash + 1)) + name;
}

std::string ReadAll(const std::string& path) {
  std::string out;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
  }
  return out;
}

bool WriteAll(const std::string& path, const std::string& data, const char* mode) {
  FILE* f = std::fopen(path.c_str(), mode);
  if (!f) return false;
  const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

// The command line after the program's own name and the one blank that
// follows it, byte for byte (doubled blanks are kept for the log).
std::string ArgumentText() {
  const char* p = GetCommandLineA();
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  if (*p == ' ' || *p == '\t') ++p;
  return p;
}

}  // namespace

int main() {
  const std::string arguments = ArgumentText();
  WriteAll(BesideMe("bcdedit-calls.txt"), arguments + "\r\n", "ab");
  const std::string storePath = BesideMe("bcdedit-store.txt");
  BootStore store = ParseStore(ReadAll(storePath));
  std::string message;
  if (!RunBcdCommand(store, SplitArguments(arguments), message)) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return 1;
  }
  // Written whole to a new name and moved over, so a crash leaves the old store.
  const std::string temp = storePath + ".new";
  if (!WriteAll(temp, FormatStore(store), "wb") ||
      !MoveFileExA(temp.c_str(), storePath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    std::fprintf(stderr, "The boot configuration data store could not be written.\n");
    return 1;
  }
  std::printf("%s\n", message.c_str());
  return 0;
}
