// The lister and the folder and file helpers of the tree copy.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <vector>

#include "runtime/encoding.h"
#include "runtime/threads.h"
#include "userdata/long_path_win.h"
#include "userdata/tree_copy.h"
#include "userdata/userdata_seams.h"

namespace {

std::atomic<FileCopyCall> gFileCopy{nullptr};

// The last error is cleared first, so a refusal that sets none is not
// taken for the cause of an earlier call.
bool SystemFileCopy(const std::wstring& from, const std::wstring& to) {
  FileCopyCall call = gFileCopy.load();
  SetLastError(ERROR_SUCCESS);
  return call ? call(from.c_str(), to.c_str(), true) : CopyFileW(from.c_str(), to.c_str(), TRUE) != 0;
}

bool EndsWithBackslash(const Text& t) { return !t.empty() && FindTextReverse(t, "\\") == GetTextLength(t); }

// A junction or symbolic link names another folder; following it could
// loop for ever or copy a tree that is not the user's folder. Windows gives
// the reparse tag in dwReserved0; Wine gives 0 there for its symbolic links.
bool IsFolderLink(const WIN32_FIND_DATAW& f) {
  if (!(f.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  return f.dwReserved0 == 0 || IsReparseTagNameSurrogate(f.dwReserved0);
}

// A search that failed because there is nothing there, as opposed to a
// folder whose files stay unknown (access denied, say). An empty drive
// root has no "." entry and reports "file not found"; a missing root is
// simply nothing to copy.
bool NothingToSearch(DWORD error, bool atRoot) {
  return error == ERROR_FILE_NOT_FOUND || (atRoot && error == ERROR_PATH_NOT_FOUND);
}

// Byte position (1-based) of the "\" that ends the root part of an
// absolute path ("X:\" or "\\server\share\"); 0 when path is not absolute.
int RootEnd(const Text& path) {
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return 3;
  if (path.size() < 2 || path[0] != '\\' || path[1] != '\\') return 0;
  int serverEnd = FindText(path, "\\", 3);
  return serverEnd < 0 ? 0 : std::max(0, FindText(path, "\\", serverEnd + 1));
}

// Beside the target, so the rename stays on its volume. A name must stay
// within 255 characters; a long one gets a short stand-in.
std::wstring PartNameOf(const std::wstring& target) {
  const std::wstring suffix = L".vexlo-part";
  size_t nameStart = target.rfind(L'\\') + 1;
  if (target.size() - nameStart + suffix.size() <= 255) return target + suffix;
  return target.substr(0, nameStart) + L"~" + std::to_wstring(GetCurrentThreadId()) + suffix;
}

// A rename over a file that another program holds open is refused as
// "access denied", as a rename without the rights is. A probe for delete
// and for write access tells them apart (Wine lets a running program's file
// open for delete, not for write).
bool HeldOpen(const std::wstring& path) {
  for (DWORD access : {static_cast<DWORD>(DELETE), static_cast<DWORD>(GENERIC_WRITE)}) {
    HANDLE h = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
    } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
      return true;
    }
  }
  return false;
}

CopyFailure FailureOfLastError(const std::wstring& target) {
  CopyFailure why = CopyFailureOfError(GetLastError());
  return why == CopyFailure::AccessDenied && HeldOpen(target) ? CopyFailure::InUse : why;
}

bool SameContent(const std::wstring& a, const std::wstring& b) {
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE ha = CreateFileW(a.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (ha == INVALID_HANDLE_VALUE) return false;
  HANDLE hb = CreateFileW(b.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  bool same = false;
  LARGE_INTEGER sa, sb;
  if (hb != INVALID_HANDLE_VALUE && GetFileSizeEx(ha, &sa) && GetFileSizeEx(hb, &sb) && sa.QuadPart == sb.QuadPart) {
    std::vector<char> ba(1 << 16), bb(1 << 16);
    for (;;) {
      DWORD na = 0, nb = 0;
      if (!ReadFile(ha, ba.data(), static_cast<DWORD>(ba.size()), &na, nullptr) ||
          !ReadFile(hb, bb.data(), static_cast<DWORD>(bb.size()), &nb, nullptr) || na != nb ||
          std::memcmp(ba.data(), bb.data(), na) != 0)
        break;
      if (na == 0) {
        same = true;
        break;
      }
    }
  }
  if (hb != INVALID_HANDLE_VALUE) CloseHandle(hb);
  CloseHandle(ha);
  return same;
}

void Note(CopyFailure* why, CopyFailure cause) {
  if (why) *why = cause;
}

}  // namespace

FileCopyCall SetFileCopyCallForTesting(FileCopyCall call) { return gFileCopy.exchange(call); }

// One search per folder gives the same order as a folder pass followed by a
// file pass over the same search: sub-folders queued, files appended, each
// in the order the search returns them.
// A killed copy's part file is neither listed (a restore would put it into
// the user's folder) nor kept.
int ListFilesRecursive(const Text& root, TextArray& list, const Text& excludedTree, FailureCounts* causes) {
  FailureCounts unlisted;
  std::deque<Text> queue{root};
  bool atRoot = true;
  while (!queue.empty()) {
    Text p = queue.front();
    queue.pop_front();
    if (!EndsWithBackslash(p)) p += "\\";
    std::wstring pattern = LongPathOf(p);
    WIN32_FIND_DATAW f;
    HANDLE h = pattern.empty() ? INVALID_HANDLE_VALUE : FindFirstFileW((pattern + L"*").c_str(), &f);
    if (pattern.empty()) {
      unlisted.Add(CopyFailure::NameWithoutGbk);
    } else if (h == INVALID_HANDLE_VALUE && !NothingToSearch(GetLastError(), atRoot)) {
      unlisted.Add(CopyFailureOfError(GetLastError()));
    }
    atRoot = false;
    std::vector<Text> files;
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::wstring wide = f.cFileName;
        if (wide == L"." || wide == L"..") continue;
        Text name = WideToGbk(wide);
        if (name.empty()) {
          unlisted.Add(CopyFailure::NameWithoutGbk);
        } else if (!(f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
          if (IsCopyLeftover(name)) {
            RemoveFileForce(pattern + wide);
          } else {
            files.push_back(p + name);
          }
        } else if (!IsFolderLink(f) && !PathWithin(p + name, excludedTree)) {
          queue.push_back(p + name);
        }
      } while (FindNextFileW(h, &f));
      FindClose(h);
    }
    ProcessPendingEvents();
    for (Text& file : files) list.Add(std::move(file));
  }
  if (causes)
    for (int kind = 0; kind < kCopyFailureKinds; ++kind) causes->by[kind] += unlisted.by[kind];
  return unlisted.Total();
}

// Level by level, each "\" found by character so that the trail byte 5C of
// a GBK character never ends a level (the system's helper for this scans
// bytes). A path without drive or server is refused: it would be created
// below whatever folder is current.
bool EnsureDirectoryPath(Text& path) {
  if (!EndsWithBackslash(path)) path += "\\";
  int rootEnd = RootEnd(path);
  if (rootEnd == 0) return false;
  for (int pos = FindText(path, "\\", rootEnd + 1); pos > 0; pos = FindText(path, "\\", pos + 1)) {
    std::wstring level = LongPathOf(LeftText(path, pos - 1));
    if (!level.empty()) CreateDirectoryW(level.c_str(), nullptr);
  }
  return IsDirectoryAt(path);
}

// CopyFile onto the target itself would truncate what it reads; onto an
// old copy it would leave a half-written file, or destroy the old copy,
// when the disk fills or the source cannot be read to the end. A read-only
// target is refused as CopyFile refuses it (Wine's rename would replace it).
bool CopyFileTo(const Text& source, const Text& target, bool failIfExists, bool replaceReadOnly, CopyFailure* why) {
  Note(why, CopyFailure::Other);
  std::wstring from = LongPathOf(source), to = LongPathOf(target);
  if (from.empty() || to.empty()) {
    Note(why, CopyFailure::NameWithoutGbk);
    return false;
  }
  if (CompareText(source, target, false) == 0) return false;
  DWORD old = GetFileAttributesW(to.c_str());
  bool exists = old != INVALID_FILE_ATTRIBUTES;
  if (exists && (old & FILE_ATTRIBUTE_DIRECTORY)) return false;
  bool readOnly = exists && (old & FILE_ATTRIBUTE_READONLY);
  if (readOnly && (!replaceReadOnly || failIfExists)) {
    // Left alone, a read-only target that already holds the source's bytes
    // is as good as copied.
    if (!failIfExists && SameContent(from, to)) return true;
    Note(why, CopyFailure::ReadOnly);
    return false;
  }
  std::wstring part = PartNameOf(to);
  RemoveFileForce(part);
  if (!SystemFileCopy(from, part)) {
    Note(why, CopyFailureOfError(GetLastError()));
    RemoveFileForce(part);
    return false;
  }
  // Windows renames over no read-only file.
  if (readOnly) SetFileAttributesW(to.c_str(), old & ~FILE_ATTRIBUTE_READONLY);
  DWORD flags = MOVEFILE_WRITE_THROUGH | (failIfExists ? 0 : MOVEFILE_REPLACE_EXISTING);
  if (!MoveFileExW(part.c_str(), to.c_str(), flags)) {
    Note(why, FailureOfLastError(to));
    if (readOnly) SetFileAttributesW(to.c_str(), old);
    RemoveFileForce(part);
    return false;
  }
  return true;
}
