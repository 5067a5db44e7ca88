// Window and control identity. A window is known by its id, a control by
// (window id, unit id); unit 0 is the window itself. The names are those of
// the window templates (templates.cpp declares each unit once). Pure code.
#pragma once

struct UnitRef {
  int window = 0;
  int unit = 0;
  constexpr bool operator==(const UnitRef& o) const { return window == o.window && unit == o.unit; }
  constexpr bool operator!=(const UnitRef& o) const { return !(*this == o); }
};

enum WindowId : int {
  kMainWindow = 1,
  kSystemBackupConfirmDialog = 2,
  kSystemRestoreDialog = 3,
  kRestartCountdownDialog = 4,
  kDataBackupDialog = 5,
  kDataRestoreDialog = 6,
  kInstallerWindow = 7,
  kWindowCount = 7,
};

// The window itself as a unit (its own properties: position, visible, placement).
constexpr UnitRef WindowUnit(int window) { return {window, 0}; }

#define VEXLO_UNIT(win, name, id) \
  inline constexpr UnitRef name { win, id }

namespace MainWindow {
inline constexpr int kId = kMainWindow;
inline constexpr UnitRef self{kMainWindow, 0};
// Outside the pages.
VEXLO_UNIT(kMainWindow, 窗口EX1, 1);
VEXLO_UNIT(kMainWindow, 图片按钮EX2_官网, 2);
VEXLO_UNIT(kMainWindow, 图片按钮EX3_一键重装系统, 3);
VEXLO_UNIT(kMainWindow, 图片按钮EX4_一键备份还原, 4);
VEXLO_UNIT(kMainWindow, 图片按钮EX5_意见反馈, 5);
VEXLO_UNIT(kMainWindow, 图片按钮EX13_使用帮助, 6);
VEXLO_UNIT(kMainWindow, 选择夹EX1, 7);
VEXLO_UNIT(kMainWindow, 标签EX35_版本号, 8);
VEXLO_UNIT(kMainWindow, 标签EX36_QQ群, 9);
VEXLO_UNIT(kMainWindow, 标签EX37_一键分享, 10);
VEXLO_UNIT(kMainWindow, 标签EX38_新手教程, 11);
VEXLO_UNIT(kMainWindow, 按钮EX2, 12);
VEXLO_UNIT(kMainWindow, 时钟1, 13);
VEXLO_UNIT(kMainWindow, 气球提示框4, 14);
VEXLO_UNIT(kMainWindow, TrayMenu, 15);
VEXLO_UNIT(kMainWindow, 菜单_显示主界面, 16);
VEXLO_UNIT(kMainWindow, 菜单_访问官网, 17);
VEXLO_UNIT(kMainWindow, 菜单_退出程序, 18);
// Page 1 WelcomePage.
VEXLO_UNIT(kMainWindow, 图片框EX1, 20);
VEXLO_UNIT(kMainWindow, 图片按钮EX1_立即重装系统, 21);
// Page 2 EnvCheckPage.
VEXLO_UNIT(kMainWindow, 图片框EX2, 30);
VEXLO_UNIT(kMainWindow, 标签EX1, 31);
VEXLO_UNIT(kMainWindow, 进度条EX1, 32);
VEXLO_UNIT(kMainWindow, 图片框EX3, 33);
VEXLO_UNIT(kMainWindow, 标签EX2, 34);
VEXLO_UNIT(kMainWindow, 进度条EX2, 35);
VEXLO_UNIT(kMainWindow, 图片框EX4, 36);
VEXLO_UNIT(kMainWindow, 标签EX3, 37);
VEXLO_UNIT(kMainWindow, 进度条EX3, 38);
VEXLO_UNIT(kMainWindow, 图片框EX5, 39);
VEXLO_UNIT(kMainWindow, 标签EX4, 40);
VEXLO_UNIT(kMainWindow, 标签EX6, 41);
VEXLO_UNIT(kMainWindow, 标签EX5, 42);
VEXLO_UNIT(kMainWindow, 标签EX7, 43);
VEXLO_UNIT(kMainWindow, 标签EX8, 44);
VEXLO_UNIT(kMainWindow, 图片按钮EX6, 45);
// Page 3 DataBackupPage.
VEXLO_UNIT(kMainWindow, 图片框EX6, 50);
VEXLO_UNIT(kMainWindow, 选择框EX1, 51);
VEXLO_UNIT(kMainWindow, 选择框EX2, 52);
VEXLO_UNIT(kMainWindow, 选择框EX3, 53);
VEXLO_UNIT(kMainWindow, 标签EX9, 54);
VEXLO_UNIT(kMainWindow, 标签EX10, 55);
VEXLO_UNIT(kMainWindow, 标签EX11, 56);
VEXLO_UNIT(kMainWindow, 标签EX12, 57);
VEXLO_UNIT(kMainWindow, 进度条EX4, 58);
VEXLO_UNIT(kMainWindow, 标签EX14, 59);
VEXLO_UNIT(kMainWindow, 标签EX13, 60);
VEXLO_UNIT(kMainWindow, 图片按钮EX7, 61);
// Page 4 SystemListPage.
VEXLO_UNIT(kMainWindow, 超级列表框EX1, 70);
VEXLO_UNIT(kMainWindow, 标签EX15, 71);
VEXLO_UNIT(kMainWindow, 标签EX39, 72);
VEXLO_UNIT(kMainWindow, 按钮EX1, 73);
// Page 5 DownloadPage.
VEXLO_UNIT(kMainWindow, 标签EX16, 80);
VEXLO_UNIT(kMainWindow, 标签EX17, 81);
VEXLO_UNIT(kMainWindow, 标签EX18, 82);
VEXLO_UNIT(kMainWindow, 标签EX19, 83);
VEXLO_UNIT(kMainWindow, 标签EX20, 84);
VEXLO_UNIT(kMainWindow, 标签EX21, 85);
VEXLO_UNIT(kMainWindow, 标签EX23, 86);
VEXLO_UNIT(kMainWindow, 标签EX22, 87);
VEXLO_UNIT(kMainWindow, 标签EX25, 88);
VEXLO_UNIT(kMainWindow, 标签EX24, 89);
VEXLO_UNIT(kMainWindow, 标签EX27_剩余时间, 90);
VEXLO_UNIT(kMainWindow, 标签EX26, 91);
VEXLO_UNIT(kMainWindow, 进度条EX5, 92);
VEXLO_UNIT(kMainWindow, 标签EX27_下载百分数, 93);
// Page 6 BackupEnvCheckPage.
VEXLO_UNIT(kMainWindow, 图片框EX9, 100);
VEXLO_UNIT(kMainWindow, 标签EX29, 101);
VEXLO_UNIT(kMainWindow, 进度条EX6, 102);
VEXLO_UNIT(kMainWindow, 图片框EX10, 103);
VEXLO_UNIT(kMainWindow, 标签EX28, 104);
VEXLO_UNIT(kMainWindow, 进度条EX7, 105);
VEXLO_UNIT(kMainWindow, 图片框EX11, 106);
VEXLO_UNIT(kMainWindow, 标签EX30, 107);
VEXLO_UNIT(kMainWindow, 标签EX31, 108);
VEXLO_UNIT(kMainWindow, 标签EX32, 109);
VEXLO_UNIT(kMainWindow, 标签EX33, 110);
VEXLO_UNIT(kMainWindow, 标签EX34, 111);
VEXLO_UNIT(kMainWindow, 图片按钮EX8, 112);
// Page 7 BackupRestorePage.
VEXLO_UNIT(kMainWindow, 图片框EX12, 120);
VEXLO_UNIT(kMainWindow, 图片框EX13, 121);
VEXLO_UNIT(kMainWindow, 图片框EX14, 122);
VEXLO_UNIT(kMainWindow, 图片框EX15, 123);
VEXLO_UNIT(kMainWindow, 图片按钮EX9, 124);
VEXLO_UNIT(kMainWindow, 图片按钮EX11, 125);
VEXLO_UNIT(kMainWindow, 图片按钮EX10, 126);
VEXLO_UNIT(kMainWindow, 图片按钮EX12, 127);
}  // namespace MainWindow

// Pages of 选择夹EX1 (its current-page property).
enum MainWindowPage : int {
  kWelcomePage = 1,
  kEnvCheckPage,
  kDataBackupPage,
  kSystemListPage,
  kDownloadPage,
  kBackupEnvCheckPage,
  kBackupRestorePage,
};

namespace SystemBackupConfirmDialog {
inline constexpr int kId = kSystemBackupConfirmDialog;
inline constexpr UnitRef self{kId, 0};
VEXLO_UNIT(kId, 标签1, 1);
VEXLO_UNIT(kId, 标签2, 2);
VEXLO_UNIT(kId, 按钮1, 3);
VEXLO_UNIT(kId, 按钮2, 4);
}  // namespace SystemBackupConfirmDialog

namespace SystemRestoreDialog {
inline constexpr int kId = kSystemRestoreDialog;
inline constexpr UnitRef self{kId, 0};
VEXLO_UNIT(kId, 标签1, 1);
VEXLO_UNIT(kId, 编辑框1, 2);
VEXLO_UNIT(kId, 按钮1, 3);
VEXLO_UNIT(kId, 标签2, 4);
VEXLO_UNIT(kId, 按钮2, 5);
VEXLO_UNIT(kId, 通用对话框1, 6);
}  // namespace SystemRestoreDialog

namespace RestartCountdownDialog {
inline constexpr int kId = kRestartCountdownDialog;
inline constexpr UnitRef self{kId, 0};
VEXLO_UNIT(kId, 标签1, 1);
VEXLO_UNIT(kId, 按钮1, 2);
VEXLO_UNIT(kId, 按钮2, 3);
VEXLO_UNIT(kId, 时钟1, 4);
}  // namespace RestartCountdownDialog

// Both data dialogs have the same twelve units under the same names.
#define VEXLO_DATA_DIALOG_UNITS(kId)     \
  inline constexpr UnitRef self{kId, 0}; \
  VEXLO_UNIT(kId, 标签1, 1);             \
  VEXLO_UNIT(kId, 标签2, 2);             \
  VEXLO_UNIT(kId, 图片框1, 3);           \
  VEXLO_UNIT(kId, 选择框1, 4);           \
  VEXLO_UNIT(kId, 图片框3, 5);           \
  VEXLO_UNIT(kId, 选择框2, 6);           \
  VEXLO_UNIT(kId, 图片框2, 7);           \
  VEXLO_UNIT(kId, 选择框3, 8);           \
  VEXLO_UNIT(kId, 进度条1, 9);           \
  VEXLO_UNIT(kId, 透明标签1, 10);        \
  VEXLO_UNIT(kId, 透明标签2, 11);        \
  VEXLO_UNIT(kId, 按钮1, 12)

namespace DataBackupDialog {
inline constexpr int kId = kDataBackupDialog;
VEXLO_DATA_DIALOG_UNITS(kId);
}  // namespace DataBackupDialog

namespace DataRestoreDialog {
inline constexpr int kId = kDataRestoreDialog;
VEXLO_DATA_DIALOG_UNITS(kId);
}  // namespace DataRestoreDialog

namespace InstallerWindow {
inline constexpr int kId = kInstallerWindow;
inline constexpr UnitRef self{kId, 0};
VEXLO_UNIT(kId, 窗口EX1, 1);
VEXLO_UNIT(kId, 选择框EX1, 2);
VEXLO_UNIT(kId, 标签EX1, 3);
VEXLO_UNIT(kId, 标签EX2, 4);
VEXLO_UNIT(kId, 图片按钮EX1, 5);
VEXLO_UNIT(kId, 进度条EX1, 6);
VEXLO_UNIT(kId, 时钟1, 7);
}  // namespace InstallerWindow

#undef VEXLO_DATA_DIALOG_UNITS
#undef VEXLO_UNIT
