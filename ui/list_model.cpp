#include "ui/list_model.h"

#include <algorithm>

bool ListModel::InsertColumn(const ListColumn& c) {
  int at = c.position < 1 || c.position > ColumnCount() + 1 ? ColumnCount() + 1 : c.position;
  columns_.insert(columns_.begin() + (at - 1), c);
  columns_[static_cast<size_t>(at - 1)].position = at;
  for (auto& row : rows_) row.insert(row.begin() + (at - 1), ListCell());
  return true;
}

bool ListModel::SetColumnAttributes(const ListColumn& c) {
  if (c.position < 1 || c.position > ColumnCount()) return false;
  ListColumn& old = columns_[static_cast<size_t>(c.position - 1)];
  std::string title = c.title.empty() ? old.title : c.title;
  old = c;
  old.title = title;
  return true;
}

int ListModel::AddRow() {
  rows_.emplace_back(static_cast<size_t>(ColumnCount()));
  return RowCount();
}

ListCell* ListModel::MutableCell(int row, int column) {
  if (row < 1 || row > RowCount() || column < 1 || column > ColumnCount()) return nullptr;
  return &rows_[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

const ListCell* ListModel::Cell(int row, int column) const {
  return const_cast<ListModel*>(this)->MutableCell(row, column);
}

bool ListModel::SetCellPicture(int row, int column, PictureHandle h) {
  ListCell* c = MutableCell(row, column);
  if (c) c->picture = h;
  return c != nullptr;
}

bool ListModel::SetCellText(int row, int column, const std::string& t) {
  ListCell* c = MutableCell(row, column);
  if (c) c->text = t;
  return c != nullptr;
}

bool ListModel::SetCellExtra(int row, int column, const std::string& t) {
  ListCell* c = MutableCell(row, column);
  if (c) c->extra = t;
  return c != nullptr;
}

void ListModel::DeleteAll() {
  rows_.clear();
  first_ = 1;
  wheelRest_ = 0;
}

int ListModel::ColumnLeft(int c) const {
  int x = 0;
  for (int i = 1; i < c && i <= ColumnCount(); ++i) x += Column(i).width;
  return x;
}

void ListModel::SetFirstRow(int row, int viewHeight) {
  int fullyVisible = std::max(1, viewHeight / kRowHeight);
  int last = std::max(1, RowCount() - fullyVisible + 1);
  first_ = std::clamp(row, 1, last);
}

void ListModel::Wheel(int delta, int viewHeight) {
  if ((delta > 0 && wheelRest_ < 0) || (delta < 0 && wheelRest_ > 0)) wheelRest_ = 0;
  wheelRest_ += delta;
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  if (notches) SetFirstRow(first_ - notches, viewHeight);
}

ListHit ListModel::HitTest(int x, int y, int viewHeight) const {
  ListHit hit;
  if (x < 0 || y < 0 || y >= viewHeight) return hit;
  int row = first_ + y / kRowHeight;
  if (row > RowCount()) return hit;
  int left = 0;
  for (int c = 1; c <= ColumnCount(); ++c) {
    if (x >= left && x < left + Column(c).width) {
      hit.row = row;
      hit.column = c;
      return hit;
    }
    left += Column(c).width;
  }
  return hit;
}
