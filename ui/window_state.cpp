#include "ui/window_state.h"

namespace {
void Seed(UnitState& s, WindowState::PictureLoader load) {
  const UnitTemplate& t = *s.t;
  auto put = [&](int i, PropertyValue v) { s.props[i] = std::move(v); };
  put(kPropVisible, PropertyValue::Int(t.visible ? 1 : 0));
  switch (t.type) {
    case UnitType::WindowEx:
    case UnitType::LabelEx:
    case UnitType::ButtonEx:
    case UnitType::ChoiceboxEx:
    case UnitType::Label:
    case UnitType::TransparentLabel:
    case UnitType::Button:
    case UnitType::EditBox:
    case UnitType::CheckBox:
    case UnitType::Menu:
    case UnitType::MenuItem:
      put(kPropCaption, PropertyValue::Str(t.caption));
      break;
    case UnitType::ImagebuttonEx:
      put(kPropButtonCaption, PropertyValue::Str(t.caption));
      break;
    default:
      break;
  }
  if (t.textColour >= 0) put(kPropTextColour, PropertyValue::Int(t.textColour));
  switch (t.type) {
    case UnitType::ImagebuttonEx:
      put(kPropSelectedLook, PropertyValue::Int(0));
      put(kPropSkinDisabled, PropertyValue::Int(0));
      break;
    case UnitType::ProgressbarEx:
    case UnitType::ProgressBar:
      put(kPropPosition, PropertyValue::Int(0));
      put(kPropMaximum, PropertyValue::Int(t.number > 0 ? t.number : 100));
      break;
    case UnitType::ChoiceboxEx:
    case UnitType::CheckBox:
      put(kPropTickState, PropertyValue::Int(t.number));
      break;
    case UnitType::SelectthefolderEx:
      put(kPropCurrentPage, PropertyValue::Int(t.number > 0 ? t.number : 1));
      break;
    case UnitType::Timer:
      put(kPropInterval, PropertyValue::Int(t.number));
      break;
    case UnitType::CommonDialog:
      put(kPropFilter, PropertyValue::Str(t.caption));
      put(kPropFileName, PropertyValue::Str(""));
      put(kPropInitialFolder, PropertyValue::Str(""));
      break;
    default:
      break;
  }
  auto pic = [&](int i, int slot) {
    const char* name = t.pictures[slot];
    put(i, PropertyValue::Str(load && name && *name ? load(name) : std::string()));
  };
  switch (t.type) {
    case UnitType::ImagebuttonEx:
      for (int i = 0; i < 4; ++i) pic(kPropNormalPicture + i, i);
      break;
    case UnitType::ButtonEx:
      pic(kPropFacePicture, 0);
      pic(kPropFaceHoverPicture, 1);
      break;
    case UnitType::ChoiceboxEx:
      for (int i = 0; i < 4; ++i) pic(kPropTickPictures + i, i);
      break;
    case UnitType::PictureEx:
    case UnitType::Picture:
    case UnitType::LabelEx:
      pic(kPropPicture, 0);
      break;
    default:
      break;
  }
  if (t.type == UnitType::SuperlistboxEx) s.list = std::make_unique<ListModel>();
}
}  // namespace

bool IsPictureProperty(UnitType t, int index) {
  switch (t) {
    case UnitType::ImagebuttonEx:
      return index >= kPropNormalPicture && index <= kPropDisabledPicture;
    case UnitType::ButtonEx:
      return index == kPropFacePicture || index == kPropFaceHoverPicture;
    case UnitType::PictureEx:
    case UnitType::Picture:
    case UnitType::LabelEx:
      return index == kPropPicture;
    default:
      return false;
  }
}

WindowState::WindowState(const WindowTemplate& w, PictureLoader loader) : w_(&w) {
  units_.reserve(w.units.size());
  for (const UnitTemplate& t : w.units) {
    UnitState s;
    s.t = &t;
    s.rect = UnitRectInWindow(w, t);
    units_.push_back(std::move(s));
    Seed(units_.back(), loader);
  }
}

UnitState* WindowState::Find(int unit) {
  for (UnitState& u : units_)
    if (u.t->id == unit) return &u;
  return nullptr;
}

const UnitState* WindowState::Find(int unit) const { return const_cast<WindowState*>(this)->Find(unit); }

bool WindowState::Set(int unit, int index, const PropertyValue& v) {
  UnitState* u = Find(unit);
  if (!u) return false;
  switch (index) {
    case kPropLeft:
      u->rect.left = static_cast<int>(v.AsInt()) + (UnitRectInWindow(*w_, *u->t).left - u->t->rect.left);
      break;
    case kPropTop:
      u->rect.top = static_cast<int>(v.AsInt()) + (UnitRectInWindow(*w_, *u->t).top - u->t->rect.top);
      break;
    case kPropWidth:
      u->rect.width = static_cast<int>(v.AsInt());
      break;
    case kPropHeight:
      u->rect.height = static_cast<int>(v.AsInt());
      break;
    default:
      u->props[index] = v;
      break;
  }
  if (IsPictureProperty(u->t->type, index)) u->frame = 0, u->frameElapsedMs = 0;
  return true;
}

PropertyValue WindowState::Get(int unit, int index) const {
  const UnitState* u = Find(unit);
  if (!u) return PropertyValue();
  Rect origin = UnitRectInWindow(*w_, *u->t);
  switch (index) {
    case kPropLeft:
      return PropertyValue::Int(u->rect.left - (origin.left - u->t->rect.left));
    case kPropTop:
      return PropertyValue::Int(u->rect.top - (origin.top - u->t->rect.top));
    case kPropWidth:
      return PropertyValue::Int(u->rect.width);
    case kPropHeight:
      return PropertyValue::Int(u->rect.height);
    default:
      break;
  }
  if (u->t->type == UnitType::SuperlistboxEx && u->list) {
    if (index == kPropRowCount) return PropertyValue::Int(u->list->RowCount());
    if (index == kPropFirstRow) return PropertyValue::Int(u->list->FirstRow());
  }
  auto it = u->props.find(index);
  return it == u->props.end() ? PropertyValue() : it->second;
}

bool WindowState::IsShown(const UnitState& u) const {
  auto vis = u.props.find(kPropVisible);
  if (vis != u.props.end() && vis->second.AsInt() == 0) return false;
  if (u.t->page > 0 && u.t->parent > 0) {
    const UnitState* tab = Find(u.t->parent);
    if (!tab || !IsShown(*tab)) return false;
    if (Int(tab->t->id, kPropCurrentPage) != u.t->page) return false;
  }
  return true;
}

bool WindowState::IsDisabled(const UnitState& u) const { return Int(u.t->id, DisabledIndexOf(u.t->type)) != 0; }

int WindowState::HitTest(int x, int y) const {
  // Later units lie on top of earlier ones, as they are drawn.
  for (auto it = units_.rbegin(); it != units_.rend(); ++it) {
    const UnitState& u = *it;
    if (!IsSkinType(u.t->type) || !IsShown(u) || !u.rect.Contains(x, y)) continue;
    switch (u.t->type) {
      case UnitType::ImagebuttonEx:
      case UnitType::ButtonEx:
      case UnitType::ChoiceboxEx:
      case UnitType::SuperlistboxEx:
        return u.t->id;
      case UnitType::LabelEx:
      case UnitType::PictureEx:
        if (!u.t->events.empty()) return u.t->id;
        break;
      case UnitType::WindowEx:
        if (CaptionButtonAt(x, y)) return u.t->id;
        break;
      default:
        break;
    }
  }
  return 0;
}

Rect WindowState::CaptionButtonRect(const Rect& skin, int button) {
  const int w = 40, h = 32;
  return {skin.right() - w * (3 - button), skin.top, w, h};  // 1 then 2 at the right edge
}

int WindowState::CaptionButtonAt(int x, int y) const {
  for (const UnitState& u : units_) {
    if (u.t->type != UnitType::WindowEx || !IsShown(u)) continue;
    for (int b = 1; b <= 2; ++b)
      if (CaptionButtonRect(u.rect, b).Contains(x, y)) return b;
  }
  return 0;
}

bool WindowState::InDragBand(int x, int y) const {
  for (const UnitState& u : units_) {
    if (u.t->type != UnitType::WindowEx || !IsShown(u)) continue;
    Rect band{u.rect.left, u.rect.top, u.rect.width, 110};
    if (band.Contains(x, y) && !CaptionButtonAt(x, y) && !HitTest(x, y)) return true;
  }
  return false;
}
