/*
 * Checks the declared window templates as data, without creating a window. One test walks all
 * templates and holds them to the structural rules; the others look up chosen windows and units by
 * the ids in units.h and compare title, geometry, captions and event bindings with fixed tables.
 * Changing a template therefore means changing the matching row here. Captions and names are
 * compared by content, in the encoding the sources are compiled to.
 */
#include "ui/templates.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Templates, EveryWindowHasItsTitleAndSize) {
  struct Case {
    int id;
    const char* title;
    Rect rect;
    bool skinned;
  } cases[] = {
      {kMainWindow, "Tevrosk一键重装系统", {50, 50, 888, 682}, true},
      {kSystemBackupConfirmDialog, "系统备份", {0, 0, 380, 177}, false},
      {kSystemRestoreDialog, "还原系统", {0, 0, 400, 191}, false},
      {kRestartCountdownDialog, "系统即将重新启动", {0, 0, 371, 159}, false},
      {kDataBackupDialog, "备份资料", {0, 0, 335, 340}, false},
      {kDataRestoreDialog, "恢复资料", {0, 0, 335, 340}, false},
      {kInstallerWindow, "", {50, 50, 490, 330}, true},
  };
  for (const Case& c : cases) {
    const WindowTemplate* w = FindWindowTemplate(c.id);
    // ASSERT ends the test here, since the lines after it read through the pointer.
    ASSERT_NE(w, nullptr) << c.id;
    EXPECT_STREQ(w->title, c.title) << c.id;
    // Rect has no comparison of its own, so its fields are compared one by one, which also makes a
    // failure name the side that moved.
    EXPECT_EQ(w->rect.left, c.rect.left) << w->name;
    EXPECT_EQ(w->rect.top, c.rect.top) << w->name;
    EXPECT_EQ(w->rect.width, c.rect.width) << w->name;
    EXPECT_EQ(w->rect.height, c.rect.height) << w->name;
    EXPECT_EQ(w->skinned, c.skinned) << w->name;
  }
  EXPECT_EQ(FindWindowTemplate(99), nullptr);
}

// Ids and names are unique per window; page units sit on a page of a tab
// control and inside it; menu items belong to a menu.
TEST(Templates, UnitsAreConsistent) {
  for (const WindowTemplate& w : AllWindowTemplates()) {
    // The sets start empty for each window because ids and names need to be unique only within
    // one: both the main window and the installer have a 进度条EX1.
    std::set<int> ids;
    std::set<std::string> names;
    for (const UnitTemplate& u : w.units) {
      // Id 0 is taken: as a parent it means the window itself, and a reference with unit 0 means
      // the window's own events.
      EXPECT_GT(u.id, 0) << w.name << " " << u.name;
      EXPECT_TRUE(ids.insert(u.id).second) << w.name << " duplicate id " << u.id;
      // The set holds std::string, so equal names are caught even when they are separate literals.
      // FindUnitByName depends on this, since it can return only one unit for a name.
      EXPECT_TRUE(names.insert(u.name).second) << w.name << " duplicate name " << u.name;
      if (u.page > 0) {
        // A page number means something only together with the tab control that owns the pages, so
        // the parent must be found and be of the tab control's type.
        const UnitTemplate* tab = FindUnitTemplate(w, u.parent);
        ASSERT_NE(tab, nullptr) << u.name;
        EXPECT_EQ(tab->type, UnitType::SelectthefolderEx) << u.name;
        EXPECT_LE(u.page, w.pageCount) << u.name;
        // A page unit's rectangle is relative to the page, so it is held against the tab control's
        // size and not its position: the system list ends at 18 + 856 = 874, within the width of
        // 880.
        EXPECT_LE(u.rect.right(), tab->rect.width) << u.name;
        EXPECT_LE(u.rect.top, tab->rect.height) << u.name;
      }
      if (u.type == UnitType::MenuItem) {
        // Menu items use the same parent field as page units, but here it has to name a menu.
        const UnitTemplate* menu = FindUnitTemplate(w, u.parent);
        ASSERT_NE(menu, nullptr) << u.name;
        EXPECT_EQ(menu->type, UnitType::Menu) << u.name;
      }
      // Handlers are bound by name, so an empty name could not say which function is meant.
      for (const EventBinding& e : u.events) EXPECT_STRNE(e.handler, "") << u.name;
    }
  }
}

TEST(Templates, ControlsSitWhereThePartsPutThem) {
  struct Case {
    UnitRef ref;
    const char* name;
    UnitType type;
    // For units on a page this is the rectangle inside the page, before the tab control's origin
    // is added; with page 0 it is already in the window's client area.
    Rect rect;
    int page;
  } cases[] = {
      {MainWindow::窗口EX1, "窗口EX1", UnitType::WindowEx, {0, 0, 888, 628}, 0},
      {MainWindow::图片按钮EX2_官网, "图片按钮EX2_官网", UnitType::ImagebuttonEx, {146, 125, 106, 52}, 0},
      {MainWindow::图片按钮EX13_使用帮助, "图片按钮EX13_使用帮助", UnitType::ImagebuttonEx, {819, 111, 53, 60}, 0},
      {MainWindow::选择夹EX1, "选择夹EX1", UnitType::SelectthefolderEx, {2, 192, 880, 452}, 0},
      {MainWindow::标签EX35_版本号, "标签EX35_版本号", UnitType::LabelEx, {30, 655, 98, 24}, 0},
      {MainWindow::图片按钮EX1_立即重装系统,
       "图片按钮EX1_立即重装系统",
       UnitType::ImagebuttonEx,
       {424, 288, 202, 50},
       1},
      {MainWindow::进度条EX1, "进度条EX1", UnitType::ProgressbarEx, {320, 167, 169, 12}, 2},
      {MainWindow::图片按钮EX6, "图片按钮EX6", UnitType::ImagebuttonEx, {332, 381, 224, 50}, 2},
      {MainWindow::选择框EX2, "选择框EX2", UnitType::ChoiceboxEx, {87, 195, 121, 24}, 3},
      {MainWindow::超级列表框EX1, "超级列表框EX1", UnitType::SuperlistboxEx, {18, 99, 856, 328}, 4},
      {MainWindow::进度条EX5, "进度条EX5", UnitType::ProgressbarEx, {104, 200, 664, 32}, 5},
      {MainWindow::图片按钮EX8, "图片按钮EX8", UnitType::ImagebuttonEx, {331, 376, 224, 50}, 6},
      {MainWindow::图片框EX15, "图片框EX15", UnitType::PictureEx, {441, 231, 400, 190}, 7},
      {MainWindow::图片按钮EX12, "图片按钮EX12", UnitType::ImagebuttonEx, {646, 371, 140, 36}, 7},
      {SystemRestoreDialog::按钮2, "按钮2", UnitType::Button, {109, 113, 128, 32}, 0},
      {RestartCountdownDialog::按钮1, "按钮1", UnitType::Button, {48, 80, 104, 32}, 0},
      {DataBackupDialog::透明标签1, "透明标签1", UnitType::TransparentLabel, {156, 221, 83, 16}, 0},  // fits "100.00%"
      {DataRestoreDialog::透明标签1, "透明标签1", UnitType::TransparentLabel, {149, 205, 83, 16}, 0},
      {DataRestoreDialog::选择框3, "选择框3", UnitType::CheckBox, {70, 165, 112, 24}, 0},
      {InstallerWindow::进度条EX1, "进度条EX1", UnitType::ProgressbarEx, {89, 280, 312, 24}, 0},
  };
  for (const Case& c : cases) {
    const WindowTemplate* w = FindWindowTemplate(c.ref.window);
    ASSERT_NE(w, nullptr);
    const UnitTemplate* u = FindUnitTemplate(*w, c.ref.unit);
    ASSERT_NE(u, nullptr) << c.name;
    EXPECT_STREQ(u->name, c.name);
    // Both lookups must end at the very same element, not merely at an equal one, so the pointers
    // are compared.
    EXPECT_EQ(FindUnitByName(*w, c.name), u) << c.name;
    EXPECT_EQ(u->type, c.type) << c.name;
    EXPECT_EQ(u->rect.left, c.rect.left) << c.name;
    EXPECT_EQ(u->rect.top, c.rect.top) << c.name;
    EXPECT_EQ(u->rect.width, c.rect.width) << c.name;
    EXPECT_EQ(u->rect.height, c.rect.height) << c.name;
    EXPECT_EQ(u->page, c.page) << c.name;
  }
}

TEST(Templates, PageUnitsAreMovedByTheTabControl) {
  const WindowTemplate& w = *FindWindowTemplate(kMainWindow);
  Rect r = UnitRectInWindow(w, *FindUnitTemplate(w, MainWindow::图片按钮EX1_立即重装系统.unit));
  // The tab control stands at (2, 192) and the button at (424, 288) in its page: 424 + 2 = 426 and
  // 288 + 192 = 480.
  EXPECT_EQ(r.left, 426);
  EXPECT_EQ(r.top, 480);
  // This button belongs to no page, so its rectangle must come back unmoved.
  Rect outside = UnitRectInWindow(w, *FindUnitTemplate(w, MainWindow::图片按钮EX2_官网.unit));
  EXPECT_EQ(outside.left, 146);
  EXPECT_EQ(outside.top, 125);
}

TEST(Templates, FixedTextsAndBindings) {
  struct Text {
    UnitRef ref;
    const char* caption;
  } texts[] = {
      {MainWindow::标签EX35_版本号, "版本："},
      {MainWindow::标签EX37_一键分享, "一键分享"},
      {MainWindow::标签EX13, "准备备份..."},
      {MainWindow::按钮EX1, "EXUI按钮"},
      {MainWindow::菜单_显示主界面, "显示主界面"},
      {MainWindow::菜单_访问官网, "访问Tevrosk官网"},
      {MainWindow::菜单_退出程序, "退出程序"},
      {SystemBackupConfirmDialog::标签2, "【确定】 重启自动备份       【取消】 撤销本次操作"},
      {SystemRestoreDialog::通用对话框1, "(GHO文件)*.gho|*.gho"},
      {RestartCountdownDialog::标签1,
       "一键重装系统已部署完成，系统重启后马上进入自动重装界面。 \r\n\r\n        点击 “取消” "
       "按钮将会撤销本次重装任务。"},
      {DataBackupDialog::选择框2, "备份 我的收藏夹"},
      {DataRestoreDialog::按钮1, "开始恢复"},
      {DataRestoreDialog::透明标签2, "准备恢复"},
      {InstallerWindow::选择框EX1, "我已阅读并同意"},
      {InstallerWindow::窗口EX1, "Tevrosk安装向导"},
  };
  for (const Text& t : texts) {
    const WindowTemplate& w = *FindWindowTemplate(t.ref.window);
    // The caption field serves several types: here it is also a menu item's text, the skin's title
    // and the file dialog's filter.
    EXPECT_STREQ(FindUnitTemplate(w, t.ref.unit)->caption, t.caption) << w.name << " " << t.ref.unit;
  }
  struct Bind {
    UnitRef ref;
    EventKind event;
    const char* handler;
  } binds[] = {
      {MainWindow::self, EventKind::Created, "OnMainWindowCreated"},
      {MainWindow::self, EventKind::QueryClose, "OnMainWindowQueryClose"},
      {MainWindow::self, EventKind::TrayIcon, "OnTrayIconEvent"},
      {MainWindow::窗口EX1, EventKind::CaptionButton, "OnSkinCaptionButtonClick"},
      {MainWindow::图片按钮EX4_一键备份还原, EventKind::Click, "OnBackupRestoreNavClick"},
      {MainWindow::标签EX8, EventKind::Click, "OpenDataFolder"},
      {MainWindow::超级列表框EX1, EventKind::CellClick, "OnSystemListItemClick"},
      {MainWindow::时钟1, EventKind::Tick, "OnDownloadProgressTick"},
      {MainWindow::菜单_退出程序, EventKind::MenuChosen, "ExitProgram"},
      {RestartCountdownDialog::时钟1, EventKind::Tick, "OnCountdownTick"},
      {DataBackupDialog::self, EventKind::QueryClose, "CloseDataBackupDialog"},
      {DataRestoreDialog::按钮1, EventKind::Click, "OnStartDataRestoreClick"},
      {InstallerWindow::标签EX1, EventKind::PointerLeave, "OnAgreementLinkLeave"},
  };
  for (const Bind& b : binds) {
    const WindowTemplate& w = *FindWindowTemplate(b.ref.window);
    // Unit 0, as in the self references, selects the window's own event list; other units carry
    // theirs in their template. Both branches are existing vectors, so the reference binds without
    // a copy.
    const std::vector<EventBinding>& events = b.ref.unit ? FindUnitTemplate(w, b.ref.unit)->events : w.events;
    bool found = false;
    // A unit may have several bindings, so one match anywhere in the list is enough, but event and
    // handler must match in the same entry. The std::string makes the comparison one of text; two
    // char pointers would be compared by address.
    for (const EventBinding& e : events) found |= e.event == b.event && std::string(e.handler) == b.handler;
    EXPECT_TRUE(found) << w.name << " " << b.ref.unit << " " << b.handler;
  }
}

}  // namespace
