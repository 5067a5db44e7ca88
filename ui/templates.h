// Window templates: every window of both programs as declared data. A window
// is a list of units (unit id, type, geometry, caption, pictures, font,
// colours, event bindings by handler name). Pure code.
#pragma once
#include <string>
#include <vector>

#include "ui/properties.h"
#include "ui/units.h"

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool Contains(int x, int y) const { return x >= left && y >= top && x < right() && y < bottom(); }
};

// A picture named by its file's stem (ui/pictures/NAME.png etc., embedded
// by ui/pictures.rc, found by PictureBytes); the empty name is no picture.
using PictureName = const char*;

struct EventBinding {
  EventKind event;
  const char* handler;  // the handler's name as the program registers it
};

struct UnitTemplate {
  int id = 0;             // unit id (units.h)
  const char* name = "";  // the control's name (UTF-8 in source, GBK here)
  UnitType type = UnitType::LabelEx;
  Rect rect;                 // inside the window, or inside the page for page units
  int parent = 0;            // unit id of the tab control or menu holding it; 0 the window
  int page = 0;              // page of the tab control, 1-based; 0 outside pages
  const char* caption = "";  // caption, title, edit text, menu item text
  // Pictures by state: normal, hover, pressed, disabled (ImagebuttonEx),
  // background (PictureEx, LabelEx, WindowEx uses [0]), face/hover (ButtonEx),
  // eight tick states (ChoiceboxEx uses 0 unticked, 1 ticked, 2/3 hover).
  PictureName pictures[4] = {"", "", "", ""};
  const char* font = "";  // face name; "" the window's font
  int fontSize = 0;       // pixels; 0 the window's size
  bool bold = false;
  int textColour = -1;  // -1 the type's default
  int align = 0;        // 0 left, 1 centre, 2 right
  int fill = -1;        // LabelEx: colour laid under a non-empty caption, hiding what lies beneath
  int number = 0;       // type-specific: timer interval, progress maximum, tick state
  bool visible = true;
  std::vector<EventBinding> events;
};

struct WindowTemplate {
  int id = 0;
  const char* name = "";
  const char* title = "";
  Rect rect;                    // outer rectangle on the screen
  bool skinned = true;          // false: a plain Windows dialog with a caption
  PictureName background = "";  // the window's own background picture
  int backgroundColour = 0xFFFFFF;
  const char* font = "微软雅黑";
  int fontSize = 12;
  int pageCount = 0;                         // pages of its tab control
  std::vector<PictureName> pageBackgrounds;  // one per page, may be ""
  std::vector<EventBinding> events;          // the window's own events
  std::vector<UnitTemplate> units;
};

// The template of a window id, nullptr for an unknown id.
const WindowTemplate* FindWindowTemplate(int window);
// A unit of a template, nullptr when the window has no such unit.
const UnitTemplate* FindUnitTemplate(const WindowTemplate& w, int unit);
const UnitTemplate* FindUnitByName(const WindowTemplate& w, const std::string& gbkName);
// All templates, in window-id order.
const std::vector<WindowTemplate>& AllWindowTemplates();

// The unit's rectangle in the window's client area (page units moved by
// their tab control's origin).
Rect UnitRectInWindow(const WindowTemplate& w, const UnitTemplate& u);
