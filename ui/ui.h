// The toolkit's program-facing operations: windows and events, properties,
// message boxes, tray icon, balloon tip, pop-up menu, common dialog, list
// commands and the program lifecycle. Implemented on Win32 (ui_win); the
// header itself names no Windows type.
//
// Threads: every operation may be called from any thread. Property reads and
// writes from a thread other than the window's own are handed to the window's
// thread (SendMessage) and re-checked there; a write into a window that is
// closing, destroyed or being torn down at program end is dropped, a read
// then gives the empty value. Touching a window that was never loaded, or a
// unit its template lacks, is the fatal run-time error.
#pragma once
#include <cstdint>
#include <string>

#include "runtime/lifecycle.h"  // EndProgram
#include "runtime/text.h"
#include "ui/image_group.h"
#include "ui/list_model.h"
#include "ui/properties.h"
#include "ui/units.h"

// ---------------------------------------------------------------- events
// Handlers by name: the templates bind events to these names. Unregistered
// names bind nothing. Register before the window is loaded.
void RegisterHandler(const char* name, void (*handler)());
void RegisterHandler(const char* name, void (*handler)(int));
void RegisterHandler(const char* name, void (*handler)(int, int));
void RegisterHandler(const char* name, bool (*handler)());  // close request: true closes
// Binds (or, with a null handler, unbinds) one event of one unit directly,
// over what its template says. Takes effect at once, also on a loaded window.
using RawHandler = int (*)(const EventArgs&);
void BindEvent(UnitRef unit, EventKind event, RawHandler handler);

// ---------------------------------------------------------------- windows
// Creates and shows a window from its template, raising its created event
// before returning. Already loaded and not closing: restored when minimised,
// else activated, and true at once. modal: every other window of the
// program is disabled and the call returns when this one has been
// destroyed. owner: a window id or 0.
bool LoadWindow(int window, int owner = 0, bool modal = false);
// Marks the window as closing and posts it a close; it is destroyed when the
// close is processed (no close-request event for this path).
void DestroyUnit(int window);
bool IsWindowLoaded(int window);  // loaded and not closing
// The window's HWND as a number (0 when not loaded), for tests and benchmarks.
std::uintptr_t NativeWindowHandle(int window);

// ---------------------------------------------------------------- properties
void SetIntProperty(UnitRef unit, int index, long long value);
void SetTextProperty(UnitRef unit, int index, const Text& value);  // texts and picture bytes
long long GetIntProperty(UnitRef unit, int index);
Text GetTextProperty(UnitRef unit, int index);
inline void SetBoolProperty(UnitRef u, int index, bool v) { SetIntProperty(u, index, v ? 1 : 0); }
inline bool GetBoolProperty(UnitRef u, int index) { return GetIntProperty(u, index) != 0; }

// Typed helpers over the indices of properties.h.
inline void SetCaption(UnitRef u, const Text& t) { SetTextProperty(u, kPropCaption, t); }
inline Text GetCaption(UnitRef u) { return GetTextProperty(u, kPropCaption); }
inline void SetTextColour(UnitRef u, int colour) { SetIntProperty(u, kPropTextColour, colour); }
inline void SetSelectedLook(UnitRef u, int on) { SetIntProperty(u, kPropSelectedLook, on); }
inline void SetProgress(UnitRef u, int position) { SetIntProperty(u, kPropPosition, position); }
inline void SetCurrentPage(UnitRef tab, int page) { SetIntProperty(tab, kPropCurrentPage, page); }
inline int GetCurrentPage(UnitRef tab) { return static_cast<int>(GetIntProperty(tab, kPropCurrentPage)); }
inline void SetTimerInterval(UnitRef t, int ms) { SetIntProperty(t, kPropInterval, ms); }
inline int GetTimerInterval(UnitRef t) { return static_cast<int>(GetIntProperty(t, kPropInterval)); }
inline void SetTickState(UnitRef u, int state) { SetIntProperty(u, kPropTickState, state); }
inline int GetTickState(UnitRef u) { return static_cast<int>(GetIntProperty(u, kPropTickState)); }
inline void SetWindowVisible(int window, bool v) { SetBoolProperty(WindowUnit(window), kPropVisible, v); }
inline void SetWindowPlacement(int window, int state) { SetIntProperty(WindowUnit(window), kPropPlacement, state); }
// Disabled (14 on skin types, 6 on plain controls) and "its picture"
// (PictureEx 12, ImagebuttonEx/ButtonEx 9, LabelEx 12) by the unit's type.
void SetDisabled(UnitRef u, bool disabled);
void SetPicture(UnitRef u, const Text& bytes);

// ---------------------------------------------------------------- message box
// The button pressed from 0: OK 0, Cancel 1, Abort 2, Retry 3, Ignore 4,
// Yes 5, No 6. MB_TASKMODAL (0x2000) is added unless flags hold
// MB_SYSTEMMODAL (0x1000). owner: a window id or 0.
// From a thread that holds none of the program's windows (a worker), the
// box is shown by the windows' thread, owned by owner or, without one, by
// the front window (the innermost modal window, else the active or main
// window), with the program's other windows disabled; the caller waits for
// the answer. When no window can take it (closing, gone, program ending)
// the caller gets MessageBoxDroppedAnswer at once.
int ShowMessageBox(const Text& message, int flags, const Text& caption = "信息：", int owner = 0);
constexpr int kMessageBoxWarningIcon = 0x30;    // MB_ICONWARNING
int MessageBoxFlags(int flags);                 // pure: the flags actually passed
int MessageBoxResultNumber(int windowsResult);  // pure: IDOK 1 -> 0, IDCANCEL 2 -> 1, ...
// pure: the answer of a box nobody saw: the one that goes on with nothing
// (OK 0 for an OK box, else Cancel 1, Abort 2 or No 6).
int MessageBoxDroppedAnswer(int flags);

// ---------------------------------------------------------------- window services
void RedrawNow(UnitRef unit);       // repaint what is pending at once
void ActivateWindow(UnitRef unit);  // SetActiveWindow on the unit's window
// The menu (a Menu unit) as a pop-up at the mouse position + (3, 3); a
// chosen item raises its MenuChosen event.
void ShowPopupMenu(int window, UnitRef menu);
// True when the user chose a file; its path is then the dialog's file name.
bool OpenCommonDialog(UnitRef dialog);
// Notification-area icon id 100 of the window: added, modified, or removed
// when icon is empty. The tip is cut to 62 bytes. Events: TrayIcon kinds 1-3.
bool SetTrayIcon(int window, const Text& iconBytes = "", const Text& tip = "");
Text CutTrayTip(const Text& tip);  // pure
// A balloon tip at the screen point (icon: -1 none, 1 info, 2 warning, 3 error).
bool ShowBalloonTip(UnitRef balloon, int x, int y, const Text& text, int icon = -1);

// ---------------------------------------------------------------- SuperlistboxEx
bool ListInsertColumn(UnitRef list, const ListColumn& column);
bool ListSetColumnAttributes(UnitRef list, const ListColumn& column);  // column.position names it
int ListAddRow(UnitRef list);                                          // the new row's number, 0 on failure
void ListSetCellValue(UnitRef list, int row, int column, PictureHandle picture);
void ListSetCellText(UnitRef list, int row, int column, const Text& text);
void ListSetCellExtraText(UnitRef list, int row, int column, const Text& text);
void ListDeleteAll(UnitRef list);
void ListRefresh(UnitRef list);
int ListRowCount(UnitRef list);
Text ListCellText(UnitRef list, int row, int column);

// ---------------------------------------------------------------- lifecycle
// The toolkit's part of the process start: makes the program file's folder
// the current directory, initialises OLE on this (the main) thread and
// registers the window classes. Idempotent.
void StartUi();
// One routine run once at program end (message loop's end or the run
// time's EndProgram, runtime/lifecycle.h); from its start on, writes into
// windows are dropped.
void RegisterEndRoutine(void (*routine)());
// Loads the start window; a failure is the fatal error "载入启动窗口失败".
void LoadStartWindow(int window);
// Dispatches messages until the last window of the program is destroyed.
void RunMessageLoop();
// Runs the end routine once if it has not run (for a normal return).
void RunEndRoutine();
