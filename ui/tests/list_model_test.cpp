/*
 * Checks the system list's arithmetic without a window: mapping points to 1-based rows and
 * columns, scrolling by wheel, and storing cells. SystemList gives a test a fresh model, columns
 * first and then rows, so no scroll state passes from one test to the next. The view height, here
 * 328 pixels, is handed in with every HitTest and Wheel call; hits are bounded and the scroll is
 * clamped against it.
 */
#include "ui/list_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The four columns the start-up inserts: picture 79, two texts 450 and 200, install cell 120.
ListModel SystemList(int rows) {
  ListModel m;
  int widths[] = {79, 450, 200, 120}, kinds[] = {kCellPicture, kCellText, kCellText, kCellButton};
  for (int c = 0; c < 4; ++c) {
    ListColumn col;
    col.position = c + 1;
    col.width = widths[c];
    col.cellKind = kinds[c];
    // EXPECT rather than ASSERT: the ASSERT macros return without a value, so they do not compile
    // in a function that returns one.
    EXPECT_TRUE(m.InsertColumn(col));
  }
  for (int r = 0; r < rows; ++r) m.AddRow();
  return m;
}

TEST(ListModel, HitTestGivesRowAndColumn) {
  ListModel m = SystemList(8);
  struct Case {
    int x, y, row, column;
  } cases[] = {
      {0, 0, 1, 1},     {78, 65, 1, 1},   {79, 0, 1, 2},   {528, 10, 1, 2}, {529, 66, 2, 3},
      {729, 131, 2, 4}, {848, 200, 4, 4}, {849, 10, 0, 0}, {-1, 10, 0, 0},  {10, 328, 0, 0},
  };
  // The columns start at x 0, 79, 529 and 729 and end at 849, so 528 is still column 2 and 849
  // hits nothing. Rows are 66 high: y 131 is the last line of row 2, and 200 / 66 gives row 4. A
  // miss reports 0 for both row and column.
  for (const Case& c : cases) {
    ListHit h = m.HitTest(c.x, c.y, 328);
    EXPECT_EQ(h.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(h.column, c.column) << c.x << "," << c.y;
  }
  ListModel few = SystemList(2);
  EXPECT_EQ(few.HitTest(10, 140, 328).row, 0) << "below the last row";
}

TEST(ListModel, WheelScrollsWholeRowsAndStopsAtTheEnds) {
  ListModel m = SystemList(8);  // 328 px show 4 whole rows of 66
  struct Step {
    int delta, first;
  } steps[] = {{120, 1}, {-120, 2}, {-240, 4}, {-360, 5}, {120, 4}, {720, 1}};
  // With 4 of 8 rows fully visible the first row can be 1 to 5. From row 4, three notches down
  // would give 7 and stop at 5; from row 4, six notches up would give -2 and stop at 1.
  for (const Step& s : steps) {
    m.Wheel(s.delta, 328);
    EXPECT_EQ(m.FirstRow(), s.first) << "delta " << s.delta;
  }
  m.Wheel(-120, 328);
  EXPECT_EQ(m.HitTest(5, 5, 328).row, 2) << "hit test follows the scroll";
  m.DeleteAll();
  EXPECT_EQ(m.FirstRow(), 1);
  EXPECT_EQ(m.RowCount(), 0);
}

// Smooth wheels send parts of a notch: they add up to whole rows, and a
// turn the other way starts afresh.
TEST(ListModel, PartsOfANotchAddUp) {
  struct Case {
    const char* name;
    std::vector<int> deltas;
    std::vector<int> firsts;
  } cases[] = {
      {"quarters", {-30, -30, -30, -30, -30}, {1, 1, 1, 2, 2}},
      {"small steps", std::vector<int>(15, -8), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
      {"uneven", {-100, -100, -40, -250, -110}, {1, 2, 3, 5, 6}},
      {"turned back", {-90, 30, -90, -30}, {1, 1, 1, 2}},
      {"back up", {-240, 60, 60, 60}, {3, 3, 2, 2}},
  };
  // A row moves for each full 120 and the remainder is kept. In "uneven", 100 + 100 moves one row
  // and leaves 80, 40 more makes 120, 250 moves two and leaves 10, and 110 completes the next. In
  // "turned back" the change of direction drops the 90, so the last two steps alone make the 120.
  for (const Case& c : cases) {
    ListModel m = SystemList(12);
    for (size_t i = 0; i < c.deltas.size(); ++i) {
      m.Wheel(c.deltas[i], 328);
      EXPECT_EQ(m.FirstRow(), c.firsts[i]) << c.name << ", step " << i + 1;
    }
  }
  ListModel m = SystemList(12);
  m.Wheel(-90, 328);
  m.DeleteAll();
  for (int i = 0; i < 12; ++i) m.AddRow();
  // Had the 90 from before DeleteAll survived, this 30 would complete a notch and show row 2
  // first.
  m.Wheel(-30, 328);
  EXPECT_EQ(m.FirstRow(), 1) << "a new list keeps nothing of the old one's turns";
}

TEST(ListModel, CellsAndColumnAttributes) {
  ListModel m = SystemList(0);
  EXPECT_FALSE(m.SetCellText(1, 2, "x")) << "no row yet";
  EXPECT_EQ(m.AddRow(), 1);
  EXPECT_TRUE(m.SetCellText(1, 2, "Windows 10"));
  EXPECT_TRUE(m.SetCellExtra(1, 2, "纯净版"));
  EXPECT_TRUE(m.SetCellPicture(1, 1, 0x1234));
  EXPECT_FALSE(m.SetCellText(1, 5, "x")) << "no column 5";
  EXPECT_EQ(m.Cell(1, 2)->text, "Windows 10");
  EXPECT_EQ(m.Cell(1, 2)->extra, "纯净版");
  EXPECT_EQ(m.Cell(1, 1)->picture, 0x1234u);
  EXPECT_EQ(m.ColumnLeft(4), 729);

  ListColumn attrs;
  attrs.position = 4;
  attrs.width = 120;
  attrs.cellKind = kCellButton;
  attrs.heightOrGap = 10;
  attrs.colour1 = 0xFFFFFF;
  EXPECT_TRUE(m.SetColumnAttributes(attrs));
  EXPECT_EQ(m.Column(4).heightOrGap, 10);
  // The position in the attributes selects the column to change, so one beyond the four existing
  // columns is refused.
  attrs.position = 9;
  EXPECT_FALSE(m.SetColumnAttributes(attrs));

  ListColumn first;
  first.position = 1;
  first.width = 30;
  m.InsertColumn(first);  // an insert in front moves the cells right
  EXPECT_EQ(m.Cell(1, 3)->text, "Windows 10");
  EXPECT_EQ(m.ColumnCount(), 5);
}

}  // namespace
