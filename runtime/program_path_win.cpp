#include <windows.h>

#include "runtime/files.h"
#include "runtime/gbk.h"

namespace {

Text ModulePath() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    DWORD n = GetModuleFileNameA(nullptr, &buffer[0], static_cast<DWORD>(buffer.size()));
    if (n == 0) return Text();
    if (n < buffer.size()) return buffer.substr(0, n);
    buffer.resize(buffer.size() * 2);  // cut off: try a larger buffer
  }
}

}  // namespace

Text GetProgramDirectory() {
  Text path = ModulePath();
  size_t start = gbk::LastPartStart(path);
  return start == 0 ? Text() : path.substr(0, start - 1);
}

Text GetProgramFileName() {
  Text path = ModulePath();
  return path.substr(gbk::LastPartStart(path));
}
