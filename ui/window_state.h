// The live state of one loaded window, apart from Win32: every unit's
// properties (seeded from its template), its place, what is shown on the
// current page, hover and pressed marks, and hit testing. Pure code; the
// window thread owns it.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "ui/list_model.h"
#include "ui/templates.h"

struct UnitState {
  const UnitTemplate* t = nullptr;
  Rect rect;  // in the window's client area
  std::map<int, PropertyValue> props;
  bool hover = false;
  bool pressed = false;
  int hoverPart = 0;  // caption button or list row under the pointer
  int hoverColumn = 0;
  std::unique_ptr<ListModel> list;  // SuperlistboxEx only
  int frame = 0;                    // animated picture frame
  int frameElapsedMs = 0;
};

class WindowState {
 public:
  // loader gives a named picture's bytes ("" none); null leaves pictures empty.
  using PictureLoader = std::string (*)(const char* name);
  explicit WindowState(const WindowTemplate& w, PictureLoader loader = nullptr);
  const WindowTemplate& Template() const { return *w_; }

  UnitState* Find(int unit);
  const UnitState* Find(int unit) const;
  std::vector<UnitState>& Units() { return units_; }
  const std::vector<UnitState>& Units() const { return units_; }

  // Writes a property; geometry indices move the unit. False: no such unit.
  bool Set(int unit, int index, const PropertyValue& v);
  PropertyValue Get(int unit, int index) const;
  long long Int(int unit, int index) const { return Get(unit, index).AsInt(); }

  // Shown: visible, and on the current page of its tab control (if any).
  bool IsShown(const UnitState& u) const;
  bool IsDisabled(const UnitState& u) const;
  // The topmost shown skin unit that takes the pointer at (x, y); 0 none.
  int HitTest(int x, int y) const;
  // The WindowEx caption button at (x, y): 1 minimise, 2 close, 0 none;
  // and the caption band that drags the window.
  static Rect CaptionButtonRect(const Rect& skin, int button);
  int CaptionButtonAt(int x, int y) const;
  bool InDragBand(int x, int y) const;

 private:
  const WindowTemplate* w_;
  std::vector<UnitState> units_;
};

// A picture property index of a type that shows pictures (for repaint/decoding).
bool IsPictureProperty(UnitType t, int index);
// ChoiceboxEx keeps its four state pictures (off, on, off hover, on hover) here.
inline constexpr int kPropTickPictures = 20;
