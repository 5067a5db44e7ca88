// SuperlistboxEx's data and geometry: columns, rows of cells (picture, text,
// extra text), the first visible row, and hit testing. Pure code.
#pragma once
#include <string>
#include <vector>

#include "ui/image_group.h"

// One column's settings, numbered as the insert-column command's arguments.
struct ListColumn {
  int position = 0;   // 2: insert position / column number, from 1
  int width = 0;      // 3
  std::string title;  // 4: internal title, not shown
  int cellKind = 7;   // 6: 1 picture, 2 button cell, 7 text with extra text
  // 7 to 12: what each holds depends on the cell kind.
  int widthOrMargin = 0;                             // picture: drawn width; text: left margin; button: margin
  int heightOrGap = 0;                               // picture: drawn height; text: gap between text and extra text
  int horizontalAlign = 1;                           // 1 left, 2 centre, 3 right
  int verticalAlign = 1;                             // 1 the text pair in the middle, 3 centred
  int cornerRadius = 0;                              // of a button face
  int textSizeStep = 0;                              // 2 and more: the text drawn bold
  bool gridLines[4] = {false, false, false, false};  // 15-18: left, top, right, bottom
  std::string picture1;                              // 19: button face; text cells: hover tint of the row
  int colour1 = -1;                                  // 20: text colour (Windows colour value)
  std::string picture2;                              // 21: button face under the pointer; text cells: cell background
  int colour2 = -1;                                  // 22: extra-text colour
};

enum ListCellKind { kCellPicture = 1, kCellButton = 2, kCellText = 7 };

struct ListCell {
  std::string text, extra;
  PictureHandle picture = 0;
};

struct ListHit {
  int row = 0, column = 0;  // from 1; 0 none
};

class ListModel {
 public:
  static constexpr int kRowHeight = 66;

  bool InsertColumn(const ListColumn& c);         // at c.position (1..count+1)
  bool SetColumnAttributes(const ListColumn& c);  // column c.position; an empty title keeps the old one
  int AddRow();                                   // the new row's number
  bool SetCellPicture(int row, int column, PictureHandle h);
  bool SetCellText(int row, int column, const std::string& t);
  bool SetCellExtra(int row, int column, const std::string& t);
  void DeleteAll();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  const ListColumn& Column(int c) const { return columns_[static_cast<size_t>(c - 1)]; }
  const ListCell* Cell(int row, int column) const;
  int ColumnLeft(int c) const;  // x of column c inside the list

  // Scrolling in whole rows; clamped so the last row can come into view.
  int FirstRow() const { return first_; }
  void SetFirstRow(int row, int viewHeight);
  // A wheel turn: delta in WHEEL_DELTA units (120 a notch); 1 row a notch.
  // Parts of a notch (smooth wheels) add up until they make a whole one; a
  // turn the other way drops what was left over.
  void Wheel(int delta, int viewHeight);
  int VisibleRows(int viewHeight) const { return (viewHeight + kRowHeight - 1) / kRowHeight; }
  // Row and column under (x, y) inside the list, 0/0 when none.
  ListHit HitTest(int x, int y, int viewHeight) const;

 private:
  ListCell* MutableCell(int row, int column);
  std::vector<ListColumn> columns_;
  std::vector<std::vector<ListCell>> rows_;
  int first_ = 1;
  int wheelRest_ = 0;
};
