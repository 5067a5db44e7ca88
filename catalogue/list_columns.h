// The four columns of the system list: picture, name with description, date
// with size, and the install cell. The skin pictures of a column are read
// from holder controls when it is inserted, so the table names the control
// and property of each. Pure code.
#pragma once
#include "ui/list_model.h"
#include "ui/units.h"

struct PictureSource {
  UnitRef unit;  // {0, 0}: the column takes no picture there
  int property;
};

struct SystemListColumn {
  ListColumn layout;  // pictures still empty
  PictureSource picture1, picture2;
};

// Columns 1 to 4, in insertion order.
const SystemListColumn* SystemListColumns();
constexpr int kSystemListColumnCount = 4;
// What the list page sets on column 4 after every row: the inserted column
// without its title, with argument 8 given as 10.
SystemListColumn InstallCellAttributes();

// Windows side (list_columns_win.cpp): fills the column's pictures from its
// holder controls.
void ReadColumnPictures(const SystemListColumn& from, ListColumn* into);
