#include "ui/templates.h"

const std::vector<WindowTemplate>& AllWindowTemplates() {
  static const std::vector<WindowTemplate> all;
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
