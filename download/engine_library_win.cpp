// C:\zuv lies in the root of drive C, where standard users may create and
// change files, while the program runs as administrator. So before the engine
// is loaded every executable of its set is compared byte for byte with the
// copy the program carries, and each stays open without write or delete
// sharing for the rest of the run, so it cannot be swapped after the check.
// The folders stay open the same way, so they cannot be renamed and replaced.
// None of them may be a link (a junction or symbolic link): a user may put
// one in place of C:\zuv\download between runs, and the pin would then hold
// the folder it leads to while the link itself could be turned elsewhere.
// The libraries the engine imports are loaded first from where they belong
// (companions from C:\zuv\download once checked, everything else from the
// system folder), so the loader never looks for them in C:\zuv.
#include "download/engine_library.h"

#include <cstring>
#include <string>
#include <vector>

#include "download/carried_files.h"
#include "download/engine_file_set.h"
#include "download/pe_imports.h"
#include "runtime/fatal.h"
#include "runtime/text.h"

namespace {

bool loaded = false;
HMODULE engine = nullptr;

HANDLE OpenHeld(const char* path, bool folder) {
  // No delete sharing: nobody may delete or rename it while it is held. A
  // file is shared for reading only; a folder also for writing, so files may
  // still be made in it. A link is opened itself, not what it leads to.
  const DWORD share = folder ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
  return CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : FILE_ATTRIBUTE_NORMAL),
                     nullptr);
}

// Asked of the handle and of the path: Wine tells it only by the path.
bool IsLink(HANDLE h, const char* path) {
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
  const DWORD a = GetFileAttributesA(path);
  return a == INVALID_FILE_ATTRIBUTES || (a & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool ReadWhole(HANDLE h, std::string& out) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size) || size.QuadPart > 256 * 1024 * 1024) return false;
  out.assign(static_cast<size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  size_t done = 0;
  while (done < out.size()) {
    const DWORD want = static_cast<DWORD>(out.size() - done > (1u << 20) ? (1u << 20) : out.size() - done);
    if (!ReadFile(h, &out[done], want, &got, nullptr) || got == 0) return false;
    done += got;
  }
  return true;
}

// The handles that pin the checked files and folders; kept until the process
// ends once the engine is loaded, closed again after a refusal.
class Pins {
 public:
  ~Pins() { Release(); }
  // False when the path cannot be held or is a link.
  bool Hold(const char* path, bool folder, HANDLE* out = nullptr) {
    HANDLE h = OpenHeld(path, folder);
    if (h == INVALID_HANDLE_VALUE) return false;
    handles_.push_back(h);
    if (out) *out = h;
    return !IsLink(h, path);
  }
  void Keep() { handles_.clear(); }
  void Release() {
    for (HANDLE h : handles_) CloseHandle(h);
    handles_.clear();
  }

 private:
  std::vector<HANDLE> handles_;
};

bool CheckEngineFiles(Pins& pins) {
  if (!pins.Hold(kEngineWorkFolder, true) || !pins.Hold(kEngineFolder, true)) return false;
  for (const EngineFile& f : kEngineFiles) {
    // id.dat is data the engine reads, not code; it is not pinned so the
    // engine may do with it what it likes.
    if (!f.executable) continue;
    const CarriedBytes carried = GetCarriedEngineFile(f);
    HANDLE h;
    std::string onDisk;
    if (!carried.present || !pins.Hold(f.path, false, &h) || !ReadWhole(h, onDisk)) return false;
    if (onDisk.size() != carried.size || std::memcmp(onDisk.data(), carried.data, carried.size) != 0) return false;
  }
  return true;
}

std::string SystemFolder() {
  char buffer[MAX_PATH];
  const UINT n = GetSystemDirectoryA(buffer, MAX_PATH);
  return n == 0 || n >= MAX_PATH ? std::string() : std::string(buffer, n);
}

// Loads what `file` imports, then the file itself, from its full path.
// `loading` guards against import cycles between companions.
bool LoadWithImports(const EngineFile& file, std::vector<const EngineFile*>& loading) {
  for (const EngineFile* f : loading) {
    if (f == &file) return true;
  }
  loading.push_back(&file);
  const CarriedBytes carried = GetCarriedEngineFile(file);
  std::vector<std::string> imports;
  if (!ReadImportedLibraries(Bytes(carried.data, carried.size), imports)) return false;
  const std::string system = SystemFolder();
  if (system.empty()) return false;
  for (const std::string& name : imports) {
    if (const EngineFile* companion = FindEngineFile(name)) {
      if (!companion->executable || !LoadWithImports(*companion, loading)) return false;
      continue;
    }
    const std::string path = system + "\\" + name;
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    if (!LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) return false;
  }
  HMODULE m = LoadLibraryExA(file.path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (&file == &kEngineFiles[0]) engine = m;
  return m != nullptr;
}

// The library, loaded on the first call that finds the files sound; nullptr
// while they are not (checked again at the next call).
HMODULE EngineModule(const char* function) {
  if (loaded) return engine;
  if (GetFileAttributesA(kEngineLibraryPath) == INVALID_FILE_ATTRIBUTES) {
    FatalError(FatalMissingExportText(kEngineLibraryPath, function));
  }
  Pins pins;
  if (!CheckEngineFiles(pins)) return nullptr;
  std::vector<const EngineFile*> loading;
  // The files are sound but a library cannot be loaded: as with a missing
  // xldl.dll, the program cannot go on.
  if (!LoadWithImports(kEngineFiles[0], loading)) FatalError(FatalMissingExportText(kEngineLibraryPath, function));
  pins.Keep();
  loaded = true;
  return engine;
}

}  // namespace

FARPROC BindEngineFunction(const char*, const char* name) {
  HMODULE m = EngineModule(name);
  if (!m) return nullptr;
  FARPROC f = GetProcAddress(m, name);
  if (!f) FatalError(FatalMissingExportText(kEngineLibraryPath, name));
  return f;
}

bool IsEngineLibraryLoaded() { return loaded; }
