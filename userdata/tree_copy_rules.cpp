#include "userdata/tree_copy_rules.h"

#include "runtime/fatal.h"
#include "runtime/numbers.h"
#include "runtime/system.h"

const UserFolderEntry UserFolderTable[3] = {
    {kFolderMyDocuments, "\\备份资料\\我的文档\\", "当前我的文档备份", "当前我的文档恢复"},
    {kFolderFavorites, "\\备份资料\\我的收藏夹\\", "当前收藏夹备份", "当前我的收藏夹恢复"},
    {kFolderDesktop, "\\备份资料\\系统桌面\\", "当前系统桌面备份", "当前系统桌面恢复"},
};

const UserFolderEntry& UserFolderOf(int k) {
  if (k < 1) FatalError(kFatalIndexBelowOne);
  if (k > 3) FatalError(kFatalIndexAboveCount);
  return UserFolderTable[k - 1];
}

Text MultiReplaceText(const Text& text, const Text& find1, const Text& replace1, const Text& find2,
                      const Text& replace2, const Text& find3, const Text& replace3, const Text& find4,
                      const Text& replace4, const Text& find5, const Text& replace5) {
  return MultiReplaceText(text, kReplaceAll, 0, false, find1, replace1, find2, replace2, find3, replace3, find4,
                          replace4, find5, replace5);
}

Text MultiReplaceText(const Text& text, int count, int start, bool caseSensitive, const Text& find1,
                      const Text& replace1, const Text& find2, const Text& replace2, const Text& find3,
                      const Text& replace3, const Text& find4, const Text& replace4, const Text& find5,
                      const Text& replace5) {
  if (start == 0) start = 1;
  const Text* pairs[5][2] = {
      {&find1, &replace1}, {&find2, &replace2}, {&find3, &replace3}, {&find4, &replace4}, {&find5, &replace5}};
  Text r = text;
  for (auto& pair : pairs) {
    if (!pair[0]->empty()) r = ReplaceSubText(r, *pair[0], *pair[1], start, count, caseSensitive);
  }
  return r;
}

namespace {

bool EndsWithBackslash(const Text& t) { return !t.empty() && FindTextReverse(t, "\\") == GetTextLength(t); }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool IsUsableRoot(const Text& root) {
  if (!EndsWithBackslash(root)) return false;
  if (root.size() >= 3 && IsAsciiLetter(root[0]) && root[1] == ':' && root[2] == '\\') return true;
  // \\server\share\ at the least: a server and a share, each not empty.
  if (root.size() < 2 || root[0] != '\\' || root[1] != '\\') return false;
  TextArray parts = SplitText(root.substr(2), "\\");
  return parts.Count() >= 2 && !parts[1].empty() && !parts[2].empty();
}

CopyRoots MakeRoots(const Text& source, const Text& target, const Text& keepOut) {
  CopyRoots roots;
  roots.source = source;
  roots.target = target;
  roots.usable =
      IsUsableRoot(source) && IsUsableRoot(target) && !(PathWithin(source, target) && PathWithin(target, source));
  // A source that is the kept-out folder itself leaves it out whole: the
  // lister then lists nothing.
  if (!keepOut.empty() && PathWithin(keepOut, source) && PathWithin(target, keepOut)) {
    roots.excluded = keepOut;
  } else if (PathWithin(target, source)) {
    roots.excluded = target;
  }
  return roots;
}

CopyRoots RootsOf(CopyDirection direction, int k, const Text& dataFolder, const Text& userFolder) {
  const UserFolderEntry& entry = UserFolderOf(k);
  // Without a data folder the backup root would be "\备份资料\...": the
  // root of whatever drive is current.
  Text backupRoot = dataFolder.empty() ? Text() : dataFolder + entry.subFolder;
  if (direction == CopyDirection::Backup)
    return MakeRoots(userFolder, backupRoot, dataFolder.empty() ? Text() : dataFolder + "\\");
  return MakeRoots(backupRoot, userFolder);
}

bool PathWithin(const Text& path, const Text& folder) {
  if (folder.empty()) return false;
  Text p = EndsWithBackslash(path) ? path : path + "\\";
  return p.size() >= folder.size() && FindText(p.substr(0, folder.size()), folder, 1, true) == 1;
}

Text TargetOf(const Text& file, const CopyRoots& roots) {
  if (!roots.usable || !PathWithin(file, roots.source)) return Text();
  // Listed paths begin with the root, so the first occurrence is the root.
  Text target = MultiReplaceText(file, 1, 1, false, roots.source, roots.target);
  // A target inside the source is safe only below a target root that lies
  // inside the source, which the lister leaves out; with the source inside
  // the target it could be a source file not yet copied.
  return PathWithin(roots.source, roots.target) && PathWithin(target, roots.source) ? Text() : target;
}

Text ParentFolderOf(const Text& path) {
  int last = FindTextReverse(path, "\\");
  return last < 1 ? Text() : LeftText(path, last - 1);
}

CopyProgress ProgressOf(CopyDirection direction, int k, int i, int n) {
  const UserFolderEntry& entry = UserFolderOf(k);
  CopyProgress p;
  if (n <= 0) return p;
  p.status = Text(direction == CopyDirection::Backup ? entry.backupCaption : entry.restoreCaption) + ToText(i) + "/" +
             ToText(n);
  // Each step rounded to double, so both trees agree: the i686 build's x87
  // registers would otherwise keep 29 / 100 * 100 at 29 instead of 28.99…
  volatile double quotient = static_cast<double>(i) / static_cast<double>(n);
  volatile double scaled = quotient * 100.0;
  double share = scaled;
  p.bar = TruncateToInt(share);
  p.percentage = FormatNumberText(share, 2, false) + "%";
  return p;
}

CopyFailure CopyFailureOfError(unsigned long error) {
  switch (error) {
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
      return CopyFailure::NoSpace;
    case 32:    // ERROR_SHARING_VIOLATION
    case 33:    // ERROR_LOCK_VIOLATION
    case 1224:  // ERROR_USER_MAPPED_FILE
      return CopyFailure::InUse;
    case 5:  // ERROR_ACCESS_DENIED
      return CopyFailure::AccessDenied;
    case 19:  // ERROR_WRITE_PROTECT
      return CopyFailure::ReadOnly;
    default:
      return CopyFailure::Other;
  }
}

int FailureCounts::Total() const {
  int n = 0;
  for (int count : by) n += count;
  return n;
}

bool IsCopyLeftover(const Text& name) {
  const Text suffix = kPartFileSuffix;
  return name.size() > suffix.size() && CompareText(name.substr(name.size() - suffix.size()), suffix, false) == 0;
}
