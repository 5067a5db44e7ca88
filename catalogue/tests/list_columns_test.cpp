#include "catalogue/list_columns.h"

#include <gtest/gtest.h>

#include "ui/properties.h"

namespace {

TEST(SystemListColumns, LayoutOfEachColumn) {
  struct Case {
    int position, width;
    const char* title;
    int kind, a7, a8, a9, a10, a11, a12, colour1, colour2;
    bool grid;
    int unit1, prop1, unit2, prop2;  // holder unit ids and properties, 0: none
  } cases[] = {
      {1, 79, "列2", 1, 56, 53, 1, 1, 0, 0, -1, -1, true, 0, 0, 0, 0},
      {2, 450, "列3", 7, 8, 8, 1, 1, 2, 2, 0xE4A43E, 0x606060, false, 73, 10, 34, 12},
      {3, 200, "列5", 7, 8, 8, 1, 1, 2, 2, 0x606060, 0x606060, false, 34, 12, 34, 12},
      {4, 120, "列6", 2, 10, 0, 2, 3, 5, 5, 0xFFFFFF, -1, false, 73, 10, 12, 9},
  };
  for (int i = 0; i < kSystemListColumnCount; ++i) {
    const Case& c = cases[i];
    const SystemListColumn& got = SystemListColumns()[i];
    const ListColumn& l = got.layout;
    SCOPED_TRACE("column " + std::to_string(i + 1));
    EXPECT_EQ(l.position, c.position);
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.title, c.title);
    EXPECT_EQ(l.cellKind, c.kind);
    EXPECT_EQ((std::vector<int>{l.widthOrMargin, l.heightOrGap, l.horizontalAlign, l.verticalAlign, l.cornerRadius,
                                l.textSizeStep}),
              (std::vector<int>{c.a7, c.a8, c.a9, c.a10, c.a11, c.a12}));
    EXPECT_EQ(l.colour1, c.colour1);
    EXPECT_EQ(l.colour2, c.colour2);
    for (bool g : l.gridLines) EXPECT_EQ(g, c.grid);
    EXPECT_EQ(got.picture1.unit.unit, c.unit1);
    EXPECT_EQ(got.picture1.property, c.prop1);
    EXPECT_EQ(got.picture2.unit.unit, c.unit2);
    EXPECT_EQ(got.picture2.property, c.prop2);
    EXPECT_TRUE(l.picture1.empty() && l.picture2.empty());
  }
}

TEST(SystemListColumns, InstallCellAttributesKeepTheTitleAndGiveArgumentEight) {
  SystemListColumn a = InstallCellAttributes();
  EXPECT_EQ(a.layout.position, 4);
  EXPECT_EQ(a.layout.width, 120);
  EXPECT_EQ(a.layout.title, "");  // an empty title keeps the inserted one
  EXPECT_EQ(a.layout.heightOrGap, 10);
  EXPECT_EQ(a.layout.widthOrMargin, 10);
  EXPECT_EQ(a.layout.colour1, 0xFFFFFF);
  EXPECT_EQ(a.picture2.unit.unit, 12);
  EXPECT_EQ(a.picture2.property, 9);
}

}  // namespace
