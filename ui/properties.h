// Unit types, property indices and event kinds of the toolkit. Pure code.
//
// Property indices in use. Every unit: 0 left, 1 top, 2 width, 3 height,
// 5 visible. Then by type (the indices the program writes are fixed; the
// others are ours):
//   the window itself   8 title, 18 placement (1 normal, 2 minimised)
//   WindowEx            8 title text
//   LabelEx             8 caption, 12 background picture, 13 text colour,
//                       14 disabled
//   PictureEx           12 picture (PNG, JPEG or GIF bytes)
//   ImagebuttonEx       8 selected look, 9 normal, 10 hover, 11 pressed,
//                       12 disabled picture, 14 disabled, 15 caption
//   ButtonEx            8 caption, 9 face picture, 10 hover/pressed picture,
//                       14 disabled
//   ChoiceboxEx         8 caption, 9 tick state (0/1), 14 disabled
//   ProgressbarEx       8 position, 10 maximum, 13 busy look (stripes)
//   SelectthefolderEx   8 current page (1-based)
//   SuperlistboxEx      8 row count (read only), 9 first visible row
//   timer               8 interval in ms (0 stops it)
//   plain label, transparent label, button, edit box
//                       6 disabled, 8 caption / text, 13 text colour
//   plain check box     6 disabled, 8 caption, 9 tick state
//   plain picture       12 picture
//   plain progress bar  8 position
//   common dialog       8 file name, 9 filter ("text|pattern|..."), 10 initial folder
// Colours are Windows colour values (0x00BBGGRR).
#pragma once
#include <string>

enum class UnitType : int {
  Window = 0,  // the window itself, unit 0
  // EX_UI skin types, window-less, drawn by the owner window.
  WindowEx,
  LabelEx,
  PictureEx,
  ImagebuttonEx,
  ButtonEx,
  ChoiceboxEx,
  ProgressbarEx,
  SelectthefolderEx,
  SuperlistboxEx,
  // Plain Windows controls (child windows) of the unskinned dialogs.
  Label,
  TransparentLabel,
  Button,
  EditBox,
  CheckBox,
  Picture,
  ProgressBar,
  // Units without a face.
  Timer,
  BalloonTip,
  Menu,
  MenuItem,
  CommonDialog,
};

const char* UnitTypeName(UnitType t);
bool IsSkinType(UnitType t);      // drawn window-less by the owner
bool IsPlainControl(UnitType t);  // a child window of its own
bool HasFace(UnitType t);         // occupies a rectangle of the window

enum PropertyIndex : int {
  kPropLeft = 0,
  kPropTop = 1,
  kPropWidth = 2,
  kPropHeight = 3,
  kPropVisible = 5,
  kPropPlainDisabled = 6,
  kPropCaption = 8,  // also: window title, skin title, edit text
  kPropPlacement = 18,

  kPropSelectedLook = 8,   // ImagebuttonEx
  kPropNormalPicture = 9,  // ImagebuttonEx
  kPropHoverPicture = 10,  // ImagebuttonEx
  kPropPressedPicture = 11,
  kPropDisabledPicture = 12,
  kPropSkinDisabled = 14,   // ImagebuttonEx, ButtonEx, ChoiceboxEx, LabelEx
  kPropButtonCaption = 15,  // ImagebuttonEx

  kPropFacePicture = 9,        // ButtonEx
  kPropFaceHoverPicture = 10,  // ButtonEx

  kPropTickState = 9,  // ChoiceboxEx, plain check box

  kPropBackgroundPicture = 12,  // LabelEx
  kPropPicture = 12,            // PictureEx, plain picture
  kPropTextColour = 13,         // LabelEx, plain label, edit box

  kPropPosition = 8,   // ProgressbarEx, plain progress bar
  kPropMaximum = 10,   // ProgressbarEx
  kPropBusyLook = 13,  // ProgressbarEx

  kPropCurrentPage = 8,  // SelectthefolderEx
  kPropRowCount = 8,     // SuperlistboxEx
  kPropFirstRow = 9,     // SuperlistboxEx
  kPropInterval = 8,     // timer

  kPropFileName = 8,        // common dialog
  kPropFilter = 9,          // common dialog
  kPropInitialFolder = 10,  // common dialog
};

// The disabled property of a unit type: 14 on skin types, 6 on plain ones.
int DisabledIndexOf(UnitType t);
// The picture property that "its picture" means for a type (PictureEx 12,
// ImagebuttonEx 9, ButtonEx 9, LabelEx 12, plain picture 12); -1 if none.
int PictureIndexOf(UnitType t);

// A property value: an integer (also logical, colour, handle) or a byte
// string (texts in GBK, pictures as file bytes).
struct PropertyValue {
  enum class Kind { None, Int, Str } kind = Kind::None;
  long long number = 0;
  std::string text;

  static PropertyValue Int(long long v) {
    PropertyValue p;
    p.kind = Kind::Int;
    p.number = v;
    return p;
  }
  static PropertyValue Str(std::string v) {
    PropertyValue p;
    p.kind = Kind::Str;
    p.text = std::move(v);
    return p;
  }
  bool IsNone() const { return kind == Kind::None; }
  // Read as the other kind: a text as its C number, a number as its decimal text.
  long long AsInt() const;
  std::string AsText() const;
};

enum class EventKind : int {
  Created,        // window: after the window and its controls exist
  QueryClose,     // window: handler returns nonzero to let it close
  Destroyed,      // window: being destroyed
  Click,          // a = x, b = y inside the control (labels take them)
  PointerEnter,   // a = x, b = y
  PointerLeave,   // a = x, b = y
  CaptionButton,  // WindowEx: a = button (1 minimise/hide, 2 close)
  CellClick,      // SuperlistboxEx: a = row, b = column, both from 1
  TrayIcon,       // window: a = kind (1 left up, 2 left double click, 3 right up / menu key)
  Tick,           // timer
  MenuChosen,     // menu item
};

struct EventArgs {
  int a = 0;
  int b = 0;
};
