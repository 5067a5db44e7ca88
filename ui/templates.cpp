// Every window of both programs as declared data. Positions of page units
// are inside their page of the tab control; the others inside the window.
#include "ui/templates.h"

namespace {

using E = EventKind;
using T = UnitType;

struct U {
  UnitTemplate t;
  U(UnitRef ref, const char* name, UnitType type, int x, int y, int w, int h) {
    t.id = ref.unit;
    t.name = name;
    t.type = type;
    t.rect = {x, y, w, h};
  }
  U& page(int tab, int p) {
    t.parent = tab;
    t.page = p;
    return *this;
  }
  U& in(int parent) {
    t.parent = parent;
    return *this;
  }
  U& caption(const char* c) {
    t.caption = c;
    return *this;
  }
  U& pics(PictureName a, PictureName b = "", PictureName c = "", PictureName d = "") {
    t.pictures[0] = a;
    t.pictures[1] = b;
    t.pictures[2] = c;
    t.pictures[3] = d;
    return *this;
  }
  U& font(const char* f, int size, bool bold = false) {
    t.font = f;
    t.fontSize = size;
    t.bold = bold;
    return *this;
  }
  U& size(int s, bool bold = false) {
    t.fontSize = s;
    t.bold = bold;
    return *this;
  }
  U& colour(int c) {
    t.textColour = c;
    return *this;
  }
  U& align(int a) {
    t.align = a;
    return *this;
  }
  U& fill(int c) {
    t.fill = c;
    return *this;
  }
  U& number(int n) {
    t.number = n;
    return *this;
  }
  U& on(EventKind e, const char* h) {
    t.events.push_back({e, h});
    return *this;
  }
  U& hidden() {
    t.visible = false;
    return *this;
  }
  operator UnitTemplate() const { return t; }
};
#define N(ns, n) ns::n, #n

constexpr int kGrey = 0x808080;
constexpr int kInk = 0x333333;
constexpr int kDim = 0x666666;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlue = 0xD08A1E;  // RGB(30, 138, 208)

WindowTemplate MainWindowTemplate() {
  namespace M = MainWindow;
  const int tab = M::选择夹EX1.unit;
  WindowTemplate w;
  w.id = kMainWindow;
  w.name = "MainWindow";
  w.title = "Tevrosk一键重装系统";
  w.rect = {50, 50, 888, 682};
  w.background = "main_background";
  w.backgroundColour = 0xFAF6F3;
  w.font = "微软雅黑";
  w.fontSize = 13;
  w.pageCount = 7;
  w.pageBackgrounds = {"", "", "", "page_list", "page_download", "", "page_tiles"};
  w.events = {{E::Created, "OnMainWindowCreated"},
              {E::QueryClose, "OnMainWindowQueryClose"},
              {E::Destroyed, "OnMainWindowDestroyed"},
              {E::TrayIcon, "OnTrayIconEvent"}};
  w.units = {
      U(N(M, 窗口EX1), T::WindowEx, 0, 0, 888, 628)
          .caption("Tevrosk一键重装系统")
          .colour(kWhite)
          .on(E::CaptionButton, "OnSkinCaptionButtonClick"),
      U(N(M, 图片按钮EX2_官网), T::ImagebuttonEx, 146, 125, 106, 52)
          .pics("nav_site_normal", "nav_site_hover", "nav_site_selected")
          .on(E::Click, "OnSiteButtonClick"),
      U(N(M, 图片按钮EX3_一键重装系统), T::ImagebuttonEx, 250, 125, 161, 52)
          .pics("nav_reinstall_normal", "nav_reinstall_hover", "nav_reinstall_selected")
          .on(E::Click, "OnReinstallNavClick"),
      U(N(M, 图片按钮EX4_一键备份还原), T::ImagebuttonEx, 410, 125, 161, 52)
          .pics("nav_backup_normal", "nav_backup_hover", "nav_backup_selected")
          .on(E::Click, "OnBackupRestoreNavClick"),
      U(N(M, 图片按钮EX5_意见反馈), T::ImagebuttonEx, 570, 125, 161, 52)
          .pics("nav_feedback_normal", "nav_feedback_hover", "nav_feedback_selected")
          .on(E::Click, "OnFeedbackButtonClick"),
      U(N(M, 图片按钮EX13_使用帮助), T::ImagebuttonEx, 819, 111, 53, 60)
          .pics("help_normal", "help_hover", "help_hover")
          .on(E::Click, "OnHelpButtonClick"),
      U(N(M, 选择夹EX1), T::SelectthefolderEx, 2, 192, 880, 452).number(1),
      U(N(M, 标签EX35_版本号), T::LabelEx, 30, 655, 98, 24).caption("版本：").colour(kDim).size(12),
      U(N(M, 标签EX36_QQ群), T::LabelEx, 562, 655, 126, 24).caption("QQ群：571 306 248").colour(kDim).size(12),
      U(N(M, 标签EX37_一键分享), T::LabelEx, 728, 655, 64, 24)
          .caption("一键分享")
          .colour(kBlue)
          .size(12)
          .on(E::Click, "OnShareLabelClick"),
      U(N(M, 标签EX38_新手教程), T::LabelEx, 825, 655, 56, 24)
          .caption("新手教程")
          .colour(kBlue)
          .size(12)
          .on(E::Click, "OnTutorialLabelClick"),
      U(N(M, 按钮EX2), T::ButtonEx, 24, 48, 8, 8)
          .pics("cell_install_hover", "cell_install_hover")
          .hidden(),  // only holds a picture for the list's install cells
      U(N(M, 时钟1), T::Timer, 760, 104, 0, 0).on(E::Tick, "OnDownloadProgressTick"),
      U(N(M, 气球提示框4), T::BalloonTip, 760, 56, 0, 0),
      U(N(M, TrayMenu), T::Menu, 0, 0, 0, 0).caption("Tevrosk一键重装系统"),
      U(N(M, 菜单_显示主界面), T::MenuItem, 0, 0, 0, 0)
          .in(M::TrayMenu.unit)
          .caption("显示主界面")
          .on(E::MenuChosen, "ShowMainWindow"),
      U(N(M, 菜单_访问官网), T::MenuItem, 0, 0, 0, 0)
          .in(M::TrayMenu.unit)
          .caption("访问Tevrosk官网")
          .on(E::MenuChosen, "OnVisitSiteMenuClick"),
      U(N(M, 菜单_退出程序), T::MenuItem, 0, 0, 0, 0)
          .in(M::TrayMenu.unit)
          .caption("退出程序")
          .on(E::MenuChosen, "ExitProgram"),

      // Page 1, WelcomePage.
      U(N(M, 图片框EX1), T::PictureEx, 73, 63, 702, 322).page(tab, 1).pics("welcome"),
      U(N(M, 图片按钮EX1_立即重装系统), T::ImagebuttonEx, 424, 288, 202, 50)
          .page(tab, 1)
          .pics("install_now_normal", "install_now_hover", "install_now_pressed", "install_now_disabled")
          .on(E::Click, "OnInstallNowClick"),

      // Page 2, EnvCheckPage.
      U(N(M, 图片框EX2), T::PictureEx, 0, 0, 880, 452).page(tab, 2).pics("page_envcheck"),
      U(N(M, 标签EX1), T::LabelEx, 94, 180, 400, 20).page(tab, 2).caption("检测基础运行环境").colour(kGrey).size(12),
      U(N(M, 进度条EX1), T::ProgressbarEx, 320, 167, 169, 12).page(tab, 2).number(100),
      U(N(M, 图片框EX3), T::PictureEx, 518, 160, 24, 24).page(tab, 2).pics("status_pending"),
      U(N(M, 标签EX2), T::LabelEx, 94, 256, 400, 20)
          .page(tab, 2)
          .caption("检测软件安装环境")
          .colour(kGrey)
          .size(12)
          .pics("cell_background"),
      U(N(M, 进度条EX2), T::ProgressbarEx, 320, 237, 169, 12).page(tab, 2).number(100),
      U(N(M, 图片框EX4), T::PictureEx, 518, 230, 24, 24).page(tab, 2).pics("status_pending"),
      U(N(M, 标签EX3), T::LabelEx, 94, 325, 400, 20).page(tab, 2).caption("检测网络联通状态").colour(kGrey).size(12),
      U(N(M, 进度条EX3), T::ProgressbarEx, 320, 307, 169, 12).page(tab, 2).number(100),
      U(N(M, 图片框EX5), T::PictureEx, 518, 300, 24, 24).page(tab, 2).pics("status_pending"),
      U(N(M, 标签EX4), T::LabelEx, 680, 162, 161, 24).page(tab, 2).colour(kInk),
      U(N(M, 标签EX6), T::LabelEx, 680, 199, 161, 24).page(tab, 2).colour(kInk),
      U(N(M, 标签EX5), T::LabelEx, 680, 236, 161, 24).page(tab, 2).colour(kInk),
      U(N(M, 标签EX7), T::LabelEx, 680, 273, 161, 24).page(tab, 2).colour(kInk),
      U(N(M, 标签EX8), T::LabelEx, 680, 310, 161, 24).page(tab, 2).colour(kBlue).on(E::Click, "OpenDataFolder"),
      U(N(M, 图片按钮EX6), T::ImagebuttonEx, 332, 381, 224, 50)
          .page(tab, 2)
          .pics("next_normal", "next_hover", "next_pressed", "next_disabled")
          .on(E::Click, "OpenDataBackupPage"),

      // Page 3, DataBackupPage.
      U(N(M, 图片框EX6), T::PictureEx, 29, 0, 832, 452).page(tab, 3).pics("page_databackup"),
      U(N(M, 选择框EX1), T::ChoiceboxEx, 87, 156, 121, 24)
          .page(tab, 3)
          .pics("tick_off", "tick_on", "tick_off_hover", "tick_on_hover"),
      U(N(M, 选择框EX2), T::ChoiceboxEx, 87, 195, 121, 24)
          .page(tab, 3)
          .pics("tick_off", "tick_on", "tick_off_hover", "tick_on_hover"),
      U(N(M, 选择框EX3), T::ChoiceboxEx, 87, 232, 121, 24)
          .page(tab, 3)
          .pics("tick_off", "tick_on", "tick_off_hover", "tick_on_hover"),
      U(N(M, 标签EX9), T::LabelEx, 236, 156, 177, 24).page(tab, 3).font("微软雅黑", 12).colour(kDim),
      U(N(M, 标签EX10), T::LabelEx, 236, 195, 177, 24).page(tab, 3).font("微软雅黑", 12).colour(kDim),
      U(N(M, 标签EX11), T::LabelEx, 236, 232, 177, 24).page(tab, 3).font("微软雅黑", 12).colour(kDim),
      U(N(M, 标签EX12), T::LabelEx, 148, 274, 268, 24).page(tab, 3).font("微软雅黑", 13).colour(kBlue),
      U(N(M, 进度条EX4), T::ProgressbarEx, 59, 314, 333, 12).page(tab, 3).number(100),
      U(N(M, 标签EX14), T::LabelEx, 191, 312, 56, 16).page(tab, 3).caption("0%").size(11).colour(kInk).align(1),
      U(N(M, 标签EX13), T::LabelEx, 57, 336, 359, 24).page(tab, 3).caption("准备备份...").font("宋体", 12).colour(kDim),
      U(N(M, 图片按钮EX7), T::ImagebuttonEx, 332, 381, 224, 50)
          .page(tab, 3)
          .pics("backup_next_normal", "backup_next_hover", "backup_next_normal", "backup_next_disabled")
          .on(E::Click, "OnBackupAndNextClick"),

      // Page 4, SystemListPage.
      U(N(M, 超级列表框EX1), T::SuperlistboxEx, 18, 99, 856, 328)
          .page(tab, 4)
          .on(E::CellClick, "OnSystemListItemClick"),
      U(N(M, 标签EX39), T::LabelEx, 240, 432, 352, 16)
          .page(tab, 4)
          .caption("*********滑动鼠标滚轮可以看到更多系统哦！*********")
          .size(12)
          .colour(kGrey)
          .align(1),
      // Shares its line with the hint; a message covers the hint.
      U(N(M, 标签EX15), T::LabelEx, 136, 432, 560, 24).page(tab, 4).colour(0x0000FF).align(1).fill(kWhite),
      U(N(M, 按钮EX1), T::ButtonEx, 776, 16, 64, 32)
          .page(tab, 4)
          .caption("EXUI按钮")
          .size(12)
          .pics("refresh_face", "cell_install_face")
          .colour(kBlue)
          .on(E::Click, "OnRefreshListClick"),

      // Page 5, DownloadPage.
      U(N(M, 标签EX16), T::LabelEx, 112, 120, 88, 16).page(tab, 5).caption("预装系统：").colour(kDim),
      U(N(M, 标签EX17), T::LabelEx, 193, 120, 183, 16).page(tab, 5).colour(kInk),
      U(N(M, 标签EX18), T::LabelEx, 378, 120, 88, 16).page(tab, 5).caption("保存路径：").colour(kDim),
      U(N(M, 标签EX19), T::LabelEx, 474, 120, 319, 16).page(tab, 5).colour(kInk),
      U(N(M, 标签EX20), T::LabelEx, 112, 160, 80, 16).page(tab, 5).caption("系统大小：").colour(kDim),
      U(N(M, 标签EX21), T::LabelEx, 201, 160, 71, 16).page(tab, 5).colour(kInk),
      U(N(M, 标签EX23), T::LabelEx, 282, 160, 70, 16).page(tab, 5).caption("下载速度：").colour(kDim),
      U(N(M, 标签EX22), T::LabelEx, 355, 160, 77, 16).page(tab, 5).colour(kInk),
      U(N(M, 标签EX25), T::LabelEx, 448, 160, 64, 16).page(tab, 5).caption("已下载：").colour(kDim),
      U(N(M, 标签EX24), T::LabelEx, 514, 160, 94, 16).page(tab, 5).colour(kInk),
      U(N(M, 标签EX27_剩余时间), T::LabelEx, 616, 160, 80, 16).page(tab, 5).caption("剩余时间：").colour(kDim),
      U(N(M, 标签EX26), T::LabelEx, 690, 160, 94, 16).page(tab, 5).colour(kInk),
      U(N(M, 进度条EX5), T::ProgressbarEx, 104, 200, 664, 32).page(tab, 5).number(100),
      U(N(M, 标签EX27_下载百分数), T::LabelEx, 406, 200, 64, 32)
          .page(tab, 5)
          .caption("0.00%")
          .size(13, true)
          .colour(kInk)
          .align(1),

      // Page 6, BackupEnvCheckPage.
      U(N(M, 图片框EX9), T::PictureEx, 0, 0, 880, 452).page(tab, 6).pics("page_backupcheck"),
      U(N(M, 标签EX29), T::LabelEx, 93, 175, 400, 20).page(tab, 6).caption("检测基础运行环境").colour(kGrey).size(12),
      U(N(M, 进度条EX6), T::ProgressbarEx, 319, 162, 169, 12).page(tab, 6).number(100),
      U(N(M, 图片框EX10), T::PictureEx, 517, 155, 24, 24).page(tab, 6).pics("status_pending"),
      U(N(M, 标签EX28), T::LabelEx, 93, 251, 400, 20).page(tab, 6).caption("检测软件安装环境").colour(kGrey).size(12),
      U(N(M, 进度条EX7), T::ProgressbarEx, 319, 232, 169, 12).page(tab, 6).number(100),
      U(N(M, 图片框EX11), T::PictureEx, 517, 225, 24, 24).page(tab, 6).pics("status_pending"),
      U(N(M, 标签EX30), T::LabelEx, 679, 157, 161, 24).page(tab, 6).colour(kInk),
      U(N(M, 标签EX31), T::LabelEx, 679, 194, 161, 24).page(tab, 6).colour(kInk),
      U(N(M, 标签EX32), T::LabelEx, 679, 231, 161, 24).page(tab, 6).colour(kInk),
      U(N(M, 标签EX33), T::LabelEx, 679, 268, 161, 24).page(tab, 6).colour(kInk),
      U(N(M, 标签EX34), T::LabelEx, 679, 305, 161, 24).page(tab, 6).colour(kBlue),
      U(N(M, 图片按钮EX8), T::ImagebuttonEx, 331, 376, 224, 50)
          .page(tab, 6)
          .pics("next_normal", "next_hover", "next_pressed", "next_disabled")
          .on(E::Click, "OnCheckPassedNextClick"),

      // Page 7, BackupRestorePage.
      U(N(M, 图片框EX12), T::PictureEx, 42, 42, 400, 190).page(tab, 7).pics("tile_data_backup"),
      U(N(M, 图片框EX13), T::PictureEx, 441, 42, 400, 190).page(tab, 7).pics("tile_system_backup"),
      U(N(M, 图片框EX14), T::PictureEx, 42, 231, 400, 190).page(tab, 7).pics("tile_data_restore"),
      U(N(M, 图片框EX15), T::PictureEx, 441, 231, 400, 190).page(tab, 7).pics("tile_system_restore"),
      U(N(M, 图片按钮EX9), T::ImagebuttonEx, 249, 181, 140, 36)
          .page(tab, 7)
          .pics("tile_backup_normal", "tile_backup_hover", "tile_backup_pressed")
          .on(E::Click, "OpenDataBackupDialog"),
      U(N(M, 图片按钮EX11), T::ImagebuttonEx, 646, 181, 140, 36)
          .page(tab, 7)
          .pics("tile_backup_normal", "tile_backup_hover", "tile_backup_pressed")
          .on(E::Click, "OpenSystemBackupConfirmDialog"),
      U(N(M, 图片按钮EX10), T::ImagebuttonEx, 249, 371, 140, 36)
          .page(tab, 7)
          .pics("tile_restore_normal", "tile_restore_hover", "tile_restore_pressed")
          .on(E::Click, "OpenDataRestoreDialog"),
      U(N(M, 图片按钮EX12), T::ImagebuttonEx, 646, 371, 140, 36)
          .page(tab, 7)
          .pics("tile_restore_normal", "tile_restore_hover", "tile_restore_pressed")
          .on(E::Click, "OpenSystemRestoreDialog"),
  };
  return w;
}

WindowTemplate PlainWindow(int id, const char* name, const char* title, int width, int height) {
  WindowTemplate w;
  w.id = id;
  w.name = name;
  w.title = title;
  w.rect = {0, 0, width, height};  // placed centred on the screen when loaded
  w.skinned = false;
  w.backgroundColour = 0xF0F0F0;
  w.font = "宋体";
  w.fontSize = 12;
  return w;
}

WindowTemplate SystemBackupConfirmTemplate() {
  namespace D = SystemBackupConfirmDialog;
  WindowTemplate w = PlainWindow(D::kId, "SystemBackupConfirmDialog", "系统备份", 380, 177);
  w.events = {{E::Created, "OnSystemBackupDialogCreated"}};
  w.units = {
      U(N(D, 标签1), T::Label, 19, 16, 352, 32),
      U(N(D, 标签2), T::Label, 16, 64, 352, 32).caption("【确定】 重启自动备份       【取消】 撤销本次操作"),
      U(N(D, 按钮1), T::Button, 56, 112, 96, 32).caption("确定").on(E::Click, "OnSystemBackupConfirmClick"),
      U(N(D, 按钮2), T::Button, 208, 112, 96, 32).caption("取消").on(E::Click, "OnSystemBackupCancelClick"),
  };
  return w;
}

WindowTemplate SystemRestoreTemplate() {
  namespace D = SystemRestoreDialog;
  WindowTemplate w = PlainWindow(D::kId, "SystemRestoreDialog", "还原系统", 400, 191);
  w.events = {{E::Created, "OnSystemRestoreDialogCreated"}};
  w.units = {
      U(N(D, 标签1), T::Label, 33, 8, 280, 24).caption("系统镜像所在的路径"),
      U(N(D, 编辑框1), T::EditBox, 32, 40, 280, 24),
      U(N(D, 按钮1), T::Button, 320, 40, 56, 24).caption("浏览").on(E::Click, "OnBrowseImageClick"),
      U(N(D, 标签2), T::Label, 33, 72, 360, 32).caption("*如无特殊要求，默认即可。路径中请不要有空格或者中文。"),
      U(N(D, 按钮2), T::Button, 109, 113, 128, 32).caption("立即还原").on(E::Click, "OnRestoreNowClick"),
      U(N(D, 通用对话框1), T::CommonDialog, 0, 0, 0, 0).caption("(GHO文件)*.gho|*.gho"),
  };
  return w;
}

WindowTemplate RestartCountdownTemplate() {
  namespace D = RestartCountdownDialog;
  WindowTemplate w = PlainWindow(D::kId, "RestartCountdownDialog", "系统即将重新启动", 371, 159);
  w.events = {{E::Created, "OnCountdownDialogCreated"}};
  w.units = {
      U(N(D, 标签1), T::Label, 10, 16, 344, 56)
          .caption("一键重装系统已部署完成，系统重启后马上进入自动重装界面。 \r\n\r\n        点击 “取消” "
                   "按钮将会撤销本次重装任务。"),
      U(N(D, 按钮1), T::Button, 48, 80, 104, 32).caption("立即重装").on(E::Click, "OnReinstallNowClick"),
      U(N(D, 按钮2), T::Button, 209, 80, 104, 32).caption("取消").on(E::Click, "OnCountdownCancelClick"),
      U(N(D, 时钟1), T::Timer, 320, 80, 0, 0).on(E::Tick, "OnCountdownTick"),
  };
  return w;
}

// The two data dialogs differ in title, offsets and texts only.
struct DataDialogTexts {
  int id;
  const char* name;
  const char* title;
  int dx, dy;  // the restore dialog sits 2 left and 16 up of the backup one
  const char* box1;
  const char* box2;
  const char* box3;
  const char* status;
  const char* start;
  int percentWidth, percentLeft;
};

// Both dialogs number their units alike (units.h), so one list serves.
WindowTemplate DataDialogTemplate(const DataDialogTexts& x) {
  namespace D = DataBackupDialog;
  WindowTemplate w = PlainWindow(x.id, x.name, x.title, 335, 340);
  const int dx = x.dx, dy = x.dy;
  w.units = {
      U(N(D, 标签1), T::Label, 24 + dx, 24 + dy, 296, 24).caption("*智能备份，一键备份QQ聊天记录、收藏夹等"),
      U(N(D, 标签2), T::Label, 24 + dx, 48 + dy, 256, 24).caption("*超好体验、超高享受！"),
      U(N(D, 图片框1), T::Picture, 32 + dx, 96 + dy, 24, 24).pics("folder_person"),
      U(N(D, 选择框1), T::CheckBox, 72 + dx, 102 + dy, 112, 24).caption(x.box1),
      U(N(D, 图片框3), T::Picture, 32 + dx, 136 + dy, 24, 24).pics("folder_star"),
      U(N(D, 选择框2), T::CheckBox, 72 + dx, 142 + dy, 112, 24).caption(x.box2),
      U(N(D, 图片框2), T::Picture, 32 + dx, 176 + dy, 24, 24).pics("screen_landscape"),
      U(N(D, 选择框3), T::CheckBox, 72 + dx, 181 + dy, 112, 24).caption(x.box3),
      U(N(D, 进度条1), T::ProgressBar, 18 + dx, 221 + dy, 296, 16).number(100),
      U(N(D, 透明标签1), T::TransparentLabel, x.percentLeft, 221 + dy, x.percentWidth, 16).caption("0%"),
      U(N(D, 透明标签2), T::TransparentLabel, 22 + dx, 250 + dy, 248, 16).caption(x.status),
      U(N(D, 按钮1), T::Button, 92 + dx, 270 + dy, 128, 32).caption(x.start),
  };
  return w;
}

// The backup dialog's percentage is as wide as the restore dialog's, so that
// its longest text, "100.00%", fits.
WindowTemplate DataBackupTemplate() {
  WindowTemplate w = DataDialogTemplate({kDataBackupDialog, "DataBackupDialog", "备份资料", 0, 0, "备份 我的文档",
                                         "备份 我的收藏夹", "备份 桌面文件", "准备备份", "开始备份", 83, 156});
  w.events = {{E::QueryClose, "CloseDataBackupDialog"}};
  w.units.back().events = {{E::Click, "OnStartDataBackupClick"}};
  return w;
}

WindowTemplate DataRestoreTemplate() {
  WindowTemplate w = DataDialogTemplate({kDataRestoreDialog, "DataRestoreDialog", "恢复资料", -2, -16, "恢复 我的文档",
                                         "恢复 我的收藏夹", "恢复 桌面文件", "准备恢复", "开始恢复", 83, 149});
  w.events = {{E::Created, "OnDataRestoreDialogCreated"}, {E::QueryClose, "CloseDataRestoreDialog"}};
  w.units.back().events = {{E::Click, "OnStartDataRestoreClick"}};
  return w;
}

WindowTemplate InstallerTemplate() {
  namespace I = InstallerWindow;
  WindowTemplate w;
  w.id = kInstallerWindow;
  w.name = "InstallerWindow";
  w.title = "";  // the skin draws the title
  w.rect = {50, 50, 490, 330};
  w.background = "installer_background";
  w.font = "微软雅黑";
  w.fontSize = 13;
  w.events = {{E::Created, "OnInstallerWindowCreated"}};
  w.units = {
      U(N(I, 窗口EX1), T::WindowEx, 0, 0, 490, 330).caption("Tevrosk安装向导").colour(kWhite),
      U(N(I, 选择框EX1), T::ChoiceboxEx, 161, 141, 110, 24)
          .caption("我已阅读并同意")
          .colour(kDim)
          .size(12)
          .number(1)
          .pics("tick_off", "tick_on", "tick_off_hover", "tick_on_hover"),
      U(N(I, 标签EX1), T::LabelEx, 273, 141, 64, 24)
          .caption("用户协议")
          .colour(0)
          .on(E::PointerEnter, "OnAgreementLinkEnter")
          .on(E::PointerLeave, "OnAgreementLinkLeave")
          .on(E::Click, "ShowUserAgreement"),
      U(N(I, 标签EX2), T::LabelEx, 159, 176, 172, 32).colour(kDim).size(12).align(1),
      U(N(I, 图片按钮EX1), T::ImagebuttonEx, 180, 222, 141, 47)
          .pics("quick_install_normal", "quick_install_hover", "quick_install_pressed", "quick_install_disabled")
          .on(E::Click, "OnInstallButtonClick"),
      U(N(I, 进度条EX1), T::ProgressbarEx, 89, 280, 312, 24).number(100),
      U(N(I, 时钟1), T::Timer, 352, 48, 40, 24).on(E::Tick, "OnCloseTimerTick"),
  };
  return w;
}

}  // namespace

const std::vector<WindowTemplate>& AllWindowTemplates() {
  static const std::vector<WindowTemplate> all = {
      MainWindowTemplate(), SystemBackupConfirmTemplate(), SystemRestoreTemplate(), RestartCountdownTemplate(),
      DataBackupTemplate(), DataRestoreTemplate(),         InstallerTemplate(),
  };
  return all;
}

const WindowTemplate* FindWindowTemplate(int window) {
  for (const WindowTemplate& w : AllWindowTemplates())
    if (w.id == window) return &w;
  return nullptr;
}

const UnitTemplate* FindUnitTemplate(const WindowTemplate& w, int unit) {
  for (const UnitTemplate& u : w.units)
    if (u.id == unit) return &u;
  return nullptr;
}

const UnitTemplate* FindUnitByName(const WindowTemplate& w, const std::string& gbkName) {
  for (const UnitTemplate& u : w.units)
    if (gbkName == u.name) return &u;
  return nullptr;
}

Rect UnitRectInWindow(const WindowTemplate& w, const UnitTemplate& u) {
  Rect r = u.rect;
  if (u.page > 0 && u.parent > 0) {
    if (const UnitTemplate* tab = FindUnitTemplate(w, u.parent)) {
      r.left += tab->rect.left;
      r.top += tab->rect.top;
    }
  }
  return r;
}
