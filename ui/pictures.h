// The pictures the program hands to controls by itself (the templates name
// the others). Each is an embedded resource (ui/pictures.rc) of the file
// ui/pictures/NAME.png (or .gif, .ico), made by ui/make_pictures.sh.
#pragma once
#include <string>

inline constexpr const char* kStatusPendingPicture = "status_pending";    // grey, PNG 24 x 24
inline constexpr const char* kStatusCheckingPicture = "status_checking";  // animated GIF, 18 frames
inline constexpr const char* kStatusFailedPicture = "status_failed";      // red, PNG
inline constexpr const char* kStatusPassedPicture = "status_passed";      // blue, PNG
inline constexpr const char* kTrayIconPicture = "tray_icon";              // .ico, 16 x 16, 32 bpp
// SYSTEM_FAMILY_PICTURES 1 to 4 (100 x 100 PNG): xp, 7, 8, 10.
inline constexpr const char* kSystemFamilyPictures[4] = {"family_xp", "family_7", "family_8", "family_10"};

// The bytes of an embedded picture; empty when there is none by that name.
// Windows side (ui_win); the native tree reads ui/pictures/ files in tests.
std::string PictureBytes(const char* name);
// The resource name of a picture: its name without "_".
std::string PictureResourceName(const char* name);
