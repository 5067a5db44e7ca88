// The per-folder copy: list the tree, then copy it file by file while the
// worker's three controls show how far it is.
#include <windows.h>

#include <atomic>

#include "program_state/program_values.h"
#include "runtime/system.h"
#include "runtime/threads.h"
#include "ui/ui.h"
#include "userdata/long_path_win.h"
#include "userdata/tree_copy.h"
#include "userdata/userdata_seams.h"

namespace {

std::atomic<UserFolderQuery> gUserFolderQuery{nullptr};

Text UserFolder(int code) {
  UserFolderQuery query = gUserFolderQuery.load();
  return query ? query(code) : GetSpecialFolder(code);
}

class ControlProgress : public CopyProgressSink {
 public:
  ControlProgress(UnitRef status, UnitRef bar, UnitRef percentage)
      : status_(status), bar_(bar), percentage_(percentage) {}
  void Show(const CopyProgress& p) override {
    SetCaption(status_, p.status);
    SetProgress(bar_, p.bar);
    SetCaption(percentage_, p.percentage);
  }

 private:
  UnitRef status_, bar_, percentage_;
};

}  // namespace

UserFolderQuery SetUserFolderQueryForTesting(UserFolderQuery query) { return gUserFolderQuery.exchange(query); }

CopyOutcome CopyTree(CopyDirection direction, int k, const CopyRoots& roots, TextArray& list,
                     CopyProgressSink& progress) {
  CopyOutcome outcome;
  outcome.rootsUsable = roots.usable;
  // Usable roots with the source left out: the user's folder is the data
  // folder itself, whose images and backups are no user files.
  if (!IsUsableRoot(roots.source) || (roots.usable && PathWithin(roots.source, roots.excluded))) return outcome;
  outcome.failed = ListFilesRecursive(roots.source, list, roots.excluded, &outcome.causes);
  const int n = list.Count();
  outcome.listed = n;
  for (int i = 1; i <= n; ++i) {
    progress.Show(ProgressOf(direction, k, i, n));
    const Text file = list[i];
    Text target = TargetOf(file, roots);
    bool copied = false;
    CopyFailure why = CopyFailure::Other;
    if (!target.empty()) {
      Text folder = ParentFolderOf(target);
      if (!IsDirectoryAt(folder)) EnsureDirectoryPath(folder);
      copied = CopyFileTo(file, target, false, direction == CopyDirection::Backup, &why);
    }
    if (copied) {
      ++outcome.copied;
    } else {
      ++outcome.failed;
      outcome.causes.Add(why);
    }
    ProcessPendingEvents();
    WaitPumpingMessages(COPY_PAUSE_MS);
  }
  return outcome;
}

CopyOutcome CopyUserFolder(CopyDirection direction, int k, TextArray& list, UnitRef status, UnitRef bar,
                           UnitRef percentage) {
  CopyRoots roots = RootsOf(direction, k, DataFolder, UserFolder(UserFolderOf(k).folderCode));
  ControlProgress progress(status, bar, percentage);
  return CopyTree(direction, k, roots, list, progress);
}
