#include "ui/window_state.h"

#include <gtest/gtest.h>

namespace {

std::string FakePicture(const char* name) { return std::string("pic:") + name; }

WindowState MainState() { return WindowState(*FindWindowTemplate(kMainWindow), &FakePicture); }

TEST(WindowState, PropertiesStartFromTheTemplate) {
  WindowState s = MainState();
  struct Case {
    UnitRef ref;
    int index;
    std::string want;
  } cases[] = {
      {MainWindow::标签EX35_版本号, kPropCaption, "版本："},
      {MainWindow::选择夹EX1, kPropCurrentPage, "1"},
      {MainWindow::图片按钮EX3_一键重装系统, kPropSelectedLook, "0"},
      {MainWindow::图片按钮EX3_一键重装系统, kPropNormalPicture, "pic:nav_reinstall_normal"},
      {MainWindow::图片按钮EX3_一键重装系统, kPropPressedPicture, "pic:nav_reinstall_selected"},
      {MainWindow::按钮EX1, kPropFaceHoverPicture, "pic:cell_install_face"},
      {MainWindow::按钮EX2, kPropFacePicture, "pic:cell_install_hover"},
      {MainWindow::标签EX2, kPropBackgroundPicture, "pic:cell_background"},
      {MainWindow::图片框EX3, kPropPicture, "pic:status_pending"},
      {MainWindow::标签EX1, kPropTextColour, "8421504"},  // 0x808080
      {MainWindow::进度条EX1, kPropPosition, "0"},
      {MainWindow::时钟1, kPropInterval, "0"},
      {MainWindow::标签EX39, kPropLeft, "240"},
      {MainWindow::超级列表框EX1, kPropRowCount, "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(s.Get(c.ref.unit, c.index).AsText(), c.want) << c.ref.unit << "/" << c.index;
  EXPECT_TRUE(s.Get(99, kPropCaption).IsNone());
}

TEST(WindowState, WritesAndGeometry) {
  WindowState s = MainState();
  EXPECT_TRUE(s.Set(MainWindow::标签EX35_版本号.unit, kPropCaption, PropertyValue::Str("版本：3.1.9")));
  EXPECT_EQ(s.Get(MainWindow::标签EX35_版本号.unit, kPropCaption).AsText(), "版本：3.1.9");
  EXPECT_FALSE(s.Set(999, kPropCaption, PropertyValue::Int(1)));
  // A page unit keeps page coordinates in its properties, window ones inside.
  const int button = MainWindow::图片按钮EX6.unit;
  s.Set(button, kPropLeft, PropertyValue::Int(300));
  EXPECT_EQ(s.Get(button, kPropLeft).AsInt(), 300);
  EXPECT_EQ(s.Find(button)->rect.left, 302);
  EXPECT_EQ(s.Find(button)->rect.top, 192 + 381);
}

TEST(WindowState, ShownFollowsTheCurrentPage) {
  WindowState s = MainState();
  const int tab = MainWindow::选择夹EX1.unit;
  const UnitState& welcome = *s.Find(MainWindow::图片按钮EX1_立即重装系统.unit);
  const UnitState& next = *s.Find(MainWindow::图片按钮EX6.unit);
  EXPECT_TRUE(s.IsShown(welcome));
  EXPECT_FALSE(s.IsShown(next));
  s.Set(tab, kPropCurrentPage, PropertyValue::Int(2));
  EXPECT_FALSE(s.IsShown(welcome));
  EXPECT_TRUE(s.IsShown(next));
  s.Set(tab, kPropVisible, PropertyValue::Int(0));
  EXPECT_FALSE(s.IsShown(next)) << "a hidden tab control hides its pages";
  EXPECT_FALSE(s.IsShown(*s.Find(MainWindow::按钮EX2.unit))) << "the picture holder is not shown";
}

TEST(WindowState, HitTestFindsTheShownControl) {
  WindowState s = MainState();
  const int tab = MainWindow::选择夹EX1.unit;
  struct Case {
    int page, x, y, want;
  } cases[] = {
      {1, 150, 130, MainWindow::图片按钮EX2_官网.unit},
      {1, 300, 150, MainWindow::图片按钮EX3_一键重装系统.unit},
      {1, 426 + 10, 480 + 10, MainWindow::图片按钮EX1_立即重装系统.unit},
      {2, 426 + 10, 480 + 10, 0},  // the welcome button is on page 1
      {2, 334 + 5, 573 + 5, MainWindow::图片按钮EX6.unit},
      {4, 20 + 5, 291 + 5, MainWindow::超级列表框EX1.unit},
      {1, 740, 660, MainWindow::标签EX37_一键分享.unit},  // a link label
      {1, 40, 660, 0},                                    // the version label takes no clicks
      {1, 870, 10, MainWindow::窗口EX1.unit},             // caption button 2
      {1, 400, 40, 0},                                    // the caption band itself
  };
  for (const Case& c : cases) {
    s.Set(tab, kPropCurrentPage, PropertyValue::Int(c.page));
    EXPECT_EQ(s.HitTest(c.x, c.y), c.want) << "page " << c.page << " at " << c.x << "," << c.y;
  }
}

TEST(WindowState, CaptionButtonsAndDragBand) {
  WindowState s = MainState();
  struct Case {
    int x, y, button;
    bool drag;
  } cases[] = {
      {810, 5, 1, false}, {847, 31, 1, false}, {848, 0, 2, false},   {887, 20, 2, false},
      {400, 20, 0, true}, {400, 109, 0, true}, {150, 130, 0, false}, {400, 300, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(s.CaptionButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
    EXPECT_EQ(s.InDragBand(c.x, c.y), c.drag) << c.x << "," << c.y;
  }
}

TEST(WindowState, DisabledUsesTheTypesIndex) {
  WindowState s = MainState();
  const UnitState& b = *s.Find(MainWindow::图片按钮EX6.unit);
  EXPECT_FALSE(s.IsDisabled(b));
  s.Set(b.t->id, kPropPlainDisabled, PropertyValue::Int(1));
  EXPECT_FALSE(s.IsDisabled(b)) << "6 is the plain controls' index";
  s.Set(b.t->id, kPropSkinDisabled, PropertyValue::Int(1));
  EXPECT_TRUE(s.IsDisabled(b));
}

}  // namespace
