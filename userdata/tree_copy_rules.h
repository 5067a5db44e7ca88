// The rules of the user-folder copy that need no Windows: the folder table,
// the roots of one copy, where a listed file goes, which paths are safe to
// write, and the progress texts. Pure code.
#pragma once
#include "runtime/text.h"

enum class CopyDirection { Backup, Restore };

struct UserFolderEntry {
  int folderCode;         // GetSpecialFolder code
  const char* subFolder;  // appended to DataFolder
  const char* backupCaption;
  const char* restoreCaption;
};
// Folders 1 (My Documents), 2 (Favorites), 3 (Desktop), in this order.
extern const UserFolderEntry UserFolderTable[3];
// Member k (1 to 3); any other k is the fatal index error.
const UserFolderEntry& UserFolderOf(int k);

constexpr int COPY_PAUSE_MS = 50;

// Up to five find-and-replace pairs applied in order; an empty find text
// changes nothing. count: kReplaceAll for every occurrence; start 0 or 1:
// the first byte.
Text MultiReplaceText(const Text& text, const Text& find1, const Text& replace1, const Text& find2 = "",
                      const Text& replace2 = "", const Text& find3 = "", const Text& replace3 = "",
                      const Text& find4 = "", const Text& replace4 = "", const Text& find5 = "",
                      const Text& replace5 = "");
Text MultiReplaceText(const Text& text, int count, int start, bool caseSensitive, const Text& find1,
                      const Text& replace1, const Text& find2 = "", const Text& replace2 = "", const Text& find3 = "",
                      const Text& replace3 = "", const Text& find4 = "", const Text& replace4 = "",
                      const Text& find5 = "", const Text& replace5 = "");

// A root the copy may use: absolute ("X:\..." or "\\server\share\...") and
// ending in "\". An empty or relative root would name the current drive.
bool IsUsableRoot(const Text& root);

struct CopyRoots {
  Text source, target;
  // The tree the lister leaves out ("" none), so that nothing the copy
  // writes, or the program's own data, is taken again as source.
  Text excluded;
  bool usable = false;  // both roots usable and not the same folder
};
// The roots of a copy between two folders. keepOut: a folder that holds the
// target and must not be copied when it is the source or lies inside it
// (the data folder, with its images and every backup); else the target
// root is left out when it lies inside the source.
CopyRoots MakeRoots(const Text& source, const Text& target, const Text& keepOut = "");
// userFolder is what GetSpecialFolder gives for folder k; dataFolder has no
// trailing backslash.
CopyRoots RootsOf(CopyDirection direction, int k, const Text& dataFolder, const Text& userFolder);

// Whether path lies in folder (which ends in "\") or is folder itself;
// ASCII letters match in either case, as the file system does.
bool PathWithin(const Text& path, const Text& folder);
// Where a listed file goes: its source root swapped for the target root;
// "" when the file does not begin with the source root, or when the result
// could be a file of the source tree (the source lies inside the target).
Text TargetOf(const Text& file, const CopyRoots& roots);
// Path up to, not including, its last "\" (found by character, so the 5C
// trail byte of a GBK character is not taken for one); "" when none.
Text ParentFolderOf(const Text& path);

// Why a file was not copied, as far as Windows says.
enum class CopyFailure { Other, NoSpace, InUse, AccessDenied, ReadOnly, NameWithoutGbk };
constexpr int kCopyFailureKinds = 6;
// The cause a Windows error code stands for (the codes as numbers, so the
// rule stays pure); Other for any code that names none.
CopyFailure CopyFailureOfError(unsigned long error);

// Failed files by cause.
struct FailureCounts {
  int by[kCopyFailureKinds] = {};
  void Add(CopyFailure why, int n = 1) { by[static_cast<int>(why)] += n; }
  int Of(CopyFailure why) const { return by[static_cast<int>(why)]; }
  int Total() const;
};

// The copy's own temporary file beside a target ("<name>.vexlo-part"):
// one that is still there was left by a copy that was killed, and is no
// file of the user's.
inline const char* const kPartFileSuffix = ".vexlo-part";
bool IsCopyLeftover(const Text& name);

struct CopyProgress {
  Text status;      // caption + "i/n"
  int bar = 0;      // 0 to 100, truncated
  Text percentage;  // two decimals, half away from zero, + "%"
};
CopyProgress ProgressOf(CopyDirection direction, int k, int i, int n);
