#include <windows.h>

#include <string>

#include "runtime/encoding.h"
#include "runtime/numbers.h"
#include "runtime/system_functions_win.h"
#include "runtime/system.h"

namespace {

Text LocaleText(LCID locale, LCTYPE what) {
  char buffer[256] = {};
  int n = GetLocaleInfoA(locale, what, buffer, sizeof buffer);
  return n > 0 ? Text(buffer) : Text();
}

// GetVersionEx reports 6.2 to programs without the newer compatibility
// entries; ntdll's own query tells the truth where it exists.
OSVERSIONINFOEXW RealVersion() {
  OSVERSIONINFOEXW v = {};
  v.dwOSVersionInfoSize = sizeof v;
  if (late::RtlGetVersion && late::RtlGetVersion(&v) == 0) return v;
  v = {};
  v.dwOSVersionInfoSize = sizeof v;
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&v));
  return v;
}

}  // namespace

void QuerySystemInfo(SystemInfo& info) {
  OSVERSIONINFOEXW v = RealVersion();
  int build = static_cast<int>(v.dwBuildNumber & 0xFFFF);
  info.osName = WindowsShortName(static_cast<int>(v.dwMajorVersion), static_cast<int>(v.dwMinorVersion), build,
                                 v.wProductType == VER_NT_WORKSTATION || v.wProductType == 0);
  info.osVersion = std::to_string(v.dwMajorVersion) + "." + std::to_string(v.dwMinorVersion);
  info.buildNumber = build;
  info.servicePack = WideToGbk(v.szCSDVersion);

  char buffer[MAX_PATH + 1] = {};
  DWORD size = sizeof buffer;
  info.userName = GetUserNameA(buffer, &size) ? Text(buffer) : Text();
  UINT n = GetWindowsDirectoryA(buffer, MAX_PATH);
  info.windowsDirectory = n && n <= MAX_PATH ? Text(buffer, n) : Text();
  n = GetSystemDirectoryA(buffer, MAX_PATH);
  info.systemDirectory = n && n <= MAX_PATH ? Text(buffer, n) : Text();

  info.ansiCodePage = static_cast<int32_t>(GetACP());
  info.languageName = LocaleText(LOCALE_SYSTEM_DEFAULT, LOCALE_SLANGUAGE);
  info.countryCode = ToInteger(LocaleText(LOCALE_USER_DEFAULT, LOCALE_ICOUNTRY));
  info.countryName = LocaleText(LOCALE_USER_DEFAULT, LOCALE_SCOUNTRY);
  info.currencySymbol = LocaleText(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY);
  info.longDateFormat = LocaleText(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE);
  info.timeFormat = LocaleText(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT);
  TIME_ZONE_INFORMATION zone = {};
  info.timeZoneName = GetTimeZoneInformation(&zone) != TIME_ZONE_ID_INVALID ? WideToGbk(zone.StandardName) : Text();
}
