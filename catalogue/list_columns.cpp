#include "catalogue/list_columns.h"

#include "ui/properties.h"

namespace {

using namespace MainWindow;

SystemListColumn Make(int position, int width, const char* title, int kind, int a7, int a8, int a9, int a10, int a11,
                      int a12, int colour1, int colour2, PictureSource p1, PictureSource p2) {
  SystemListColumn c;
  ListColumn& l = c.layout;
  l.position = position;
  l.width = width;
  l.title = title;
  l.cellKind = kind;
  l.widthOrMargin = a7;
  l.heightOrGap = a8;
  l.horizontalAlign = a9;
  l.verticalAlign = a10;
  l.cornerRadius = a11;
  l.textSizeStep = a12;
  l.colour1 = colour1;
  l.colour2 = colour2;
  c.picture1 = p1;
  c.picture2 = p2;
  return c;
}

constexpr PictureSource kNone{{0, 0}, 0};
constexpr PictureSource kRefreshHover{按钮EX1, kPropFaceHoverPicture};
constexpr PictureSource kHolderFace{按钮EX2, kPropFacePicture};
constexpr PictureSource kLabelBackground{标签EX2, kPropBackgroundPicture};

SystemListColumn PictureColumn() {
  SystemListColumn c = Make(1, 79, "列2", kCellPicture, 56, 53, 1, 1, 0, 0, -1, -1, kNone, kNone);
  for (bool& g : c.layout.gridLines) g = true;
  return c;
}

const SystemListColumn kColumns[kSystemListColumnCount] = {
    PictureColumn(),
    Make(2, 450, "列3", kCellText, 8, 8, 1, 1, 2, 2, 0xE4A43E, 0x606060, kRefreshHover, kLabelBackground),
    Make(3, 200, "列5", kCellText, 8, 8, 1, 1, 2, 2, 0x606060, 0x606060, kLabelBackground, kLabelBackground),
    // Argument 8 is omitted for the install cell, as is its second colour.
    Make(4, 120, "列6", kCellButton, 10, 0, 2, 3, 5, 5, 0xFFFFFF, -1, kRefreshHover, kHolderFace),
};

}  // namespace

const SystemListColumn* SystemListColumns() { return kColumns; }

SystemListColumn InstallCellAttributes() {
  SystemListColumn c = kColumns[3];
  c.layout.title.clear();
  c.layout.heightOrGap = 10;
  return c;
}
