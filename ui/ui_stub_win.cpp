// First cut: the operations exist and do nothing, so callers can build.
#include <cstdlib>

#include "ui/ui.h"

void RegisterHandler(const char*, void (*)()) {}
void RegisterHandler(const char*, void (*)(int)) {}
void RegisterHandler(const char*, void (*)(int, int)) {}
void RegisterHandler(const char*, bool (*)()) {}
void BindEvent(UnitRef, EventKind, RawHandler) {}
bool LoadWindow(int, int, bool) { return false; }
void DestroyUnit(int) {}
bool IsWindowLoaded(int) { return false; }
void SetIntProperty(UnitRef, int, long long) {}
void SetTextProperty(UnitRef, int, const Text&) {}
long long GetIntProperty(UnitRef, int) { return 0; }
Text GetTextProperty(UnitRef, int) { return Text(); }
void SetDisabled(UnitRef, bool) {}
void SetPicture(UnitRef, const Text&) {}
int ShowMessageBox(const Text&, int, const Text&, int) { return 0; }
int MessageBoxFlags(int flags) { return flags; }
int MessageBoxResultNumber(int r) { return r - 1; }
void RedrawNow(UnitRef) {}
void ActivateWindow(UnitRef) {}
void ShowPopupMenu(int, UnitRef) {}
bool OpenCommonDialog(UnitRef) { return false; }
bool SetTrayIcon(int, const Text&, const Text&) { return false; }
Text CutTrayTip(const Text& tip) { return tip.substr(0, 62); }
bool ShowBalloonTip(UnitRef, int, int, const Text&, int) { return false; }
bool ListInsertColumn(UnitRef, const ListColumn&) { return false; }
bool ListSetColumnAttributes(UnitRef, const ListColumn&) { return false; }
int ListAddRow(UnitRef) { return 0; }
void ListSetCellValue(UnitRef, int, int, PictureHandle) {}
void ListSetCellText(UnitRef, int, int, const Text&) {}
void ListSetCellExtraText(UnitRef, int, int, const Text&) {}
void ListDeleteAll(UnitRef) {}
void ListRefresh(UnitRef) {}
int ListRowCount(UnitRef) { return 0; }
Text ListCellText(UnitRef, int, int) { return Text(); }
void StartUi() {}
void RegisterEndRoutine(void (*)()) {}
void LoadStartWindow(int) {}
void RunMessageLoop() {}
void EndProgram(int exitCode) { std::exit(exitCode); }
void RunEndRoutine() {}
