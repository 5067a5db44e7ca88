#include "ui/properties.h"

#include <cstdlib>

const char* UnitTypeName(UnitType t) {
  switch (t) {
    case UnitType::Window:
      return "Window";
    case UnitType::WindowEx:
      return "WindowEx";
    case UnitType::LabelEx:
      return "LabelEx";
    case UnitType::PictureEx:
      return "PictureEx";
    case UnitType::ImagebuttonEx:
      return "ImagebuttonEx";
    case UnitType::ButtonEx:
      return "ButtonEx";
    case UnitType::ChoiceboxEx:
      return "ChoiceboxEx";
    case UnitType::ProgressbarEx:
      return "ProgressbarEx";
    case UnitType::SelectthefolderEx:
      return "SelectthefolderEx";
    case UnitType::SuperlistboxEx:
      return "SuperlistboxEx";
    case UnitType::Label:
      return "Label";
    case UnitType::TransparentLabel:
      return "TransparentLabel";
    case UnitType::Button:
      return "Button";
    case UnitType::EditBox:
      return "EditBox";
    case UnitType::CheckBox:
      return "CheckBox";
    case UnitType::Picture:
      return "Picture";
    case UnitType::ProgressBar:
      return "ProgressBar";
    case UnitType::Timer:
      return "Timer";
    case UnitType::BalloonTip:
      return "BalloonTip";
    case UnitType::Menu:
      return "Menu";
    case UnitType::MenuItem:
      return "MenuItem";
    case UnitType::CommonDialog:
      return "CommonDialog";
  }
  return "?";
}

bool IsSkinType(UnitType t) { return t >= UnitType::WindowEx && t <= UnitType::SuperlistboxEx; }
bool IsPlainControl(UnitType t) { return t >= UnitType::Label && t <= UnitType::ProgressBar; }
bool HasFace(UnitType t) { return IsSkinType(t) || IsPlainControl(t); }

int DisabledIndexOf(UnitType t) { return IsSkinType(t) ? kPropSkinDisabled : kPropPlainDisabled; }

int PictureIndexOf(UnitType t) {
  switch (t) {
    case UnitType::PictureEx:
    case UnitType::Picture:
    case UnitType::LabelEx:
      return kPropPicture;
    case UnitType::ImagebuttonEx:
      return kPropNormalPicture;
    case UnitType::ButtonEx:
      return kPropFacePicture;
    default:
      return -1;
  }
}

long long PropertyValue::AsInt() const {
  if (kind == Kind::Int) return number;
  if (kind == Kind::Str) return std::strtoll(text.c_str(), nullptr, 10);
  return 0;
}

std::string PropertyValue::AsText() const {
  if (kind == Kind::Str) return text;
  if (kind == Kind::Int) return std::to_string(number);
  return std::string();
}
