// The file tree copy that every user-data worker shares: the lister, the
// folder and file helpers and the per-folder copy with its progress.
// Windows only; paths are GBK texts. Long paths work: the helpers go
// through the wide functions with the "\\?\" form.
#pragma once
#include "runtime/text.h"
#include "ui/units.h"
#include "userdata/tree_copy_rules.h"

// Appends the full path of every file under root, breadth-first (root's own
// files first), and leaves earlier members alone. A folder equal to or
// below excludedTree (ending in "\") is not entered; nor is a link to
// another folder (junction, symbolic link). A part file left by a killed
// copy is deleted, not listed. Gives the number of entries that
// could not be listed (a sub-folder that cannot be searched, a name without
// a GBK form), added by cause to causes when given. A missing root lists
// nothing and counts 0.
int ListFilesRecursive(const Text& root, TextArray& list, const Text& excludedTree = "",
                       FailureCounts* causes = nullptr);

// Every folder of path created as needed; true when they all exist after.
// path gets a trailing "\" when it has none.
bool EnsureDirectoryPath(Text& path);

// Copies through a temporary file beside the target, renamed over it only
// when complete: a failed copy leaves no partial file and the old target
// as it was. Never copies a file onto itself. A read-only target is left
// alone unless replaceReadOnly (the copy keeps the source's attributes);
// left alone with the source's content already, it counts as copied.
// A failure's cause goes to why when given.
bool CopyFileTo(const Text& source, const Text& target, bool failIfExists = false, bool replaceReadOnly = false,
                CopyFailure* why = nullptr);

// What one folder copy did, for the worker to tell the user.
struct CopyOutcome {
  bool rootsUsable = false;
  int listed = 0;  // files in the list after listing
  int copied = 0;
  int failed = 0;        // listed files not copied, plus entries not listed
  FailureCounts causes;  // failed, by cause
  bool Complete() const { return failed == 0; }
};

class CopyProgressSink {
 public:
  virtual ~CopyProgressSink() = default;
  virtual void Show(const CopyProgress& progress) = 0;
};

// The copy of one tree with given roots. A source root that is not usable,
// or that is itself left out (the data folder as the user's folder), lists
// nothing and shows nothing; with an unusable or unsafe target every
// listed file counts as failed. A backup replaces read-only files in the
// backup area (they are read-only because their source was); a restore
// leaves the user's read-only files alone.
CopyOutcome CopyTree(CopyDirection direction, int k, const CopyRoots& roots, TextArray& list,
                     CopyProgressSink& progress);

// Folder k (1 to 3) between the current user's folder and its backup
// folder under DataFolder, the progress written into the three controls
// (status caption, bar position, percentage caption). Worker threads only.
CopyOutcome CopyUserFolder(CopyDirection direction, int k, TextArray& list, UnitRef status, UnitRef bar,
                           UnitRef percentage);
