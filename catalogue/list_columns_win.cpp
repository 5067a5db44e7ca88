#include "catalogue/list_columns.h"

#include "ui/ui.h"

namespace {
std::string Read(const PictureSource& p) { return p.unit.window ? GetTextProperty(p.unit, p.property) : Text(); }
}  // namespace

void ReadColumnPictures(const SystemListColumn& from, ListColumn* into) {
  into->picture1 = Read(from.picture1);
  into->picture2 = Read(from.picture2);
}
