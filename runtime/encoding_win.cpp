// Conversions through the system's converters (Windows tree): code page 936
// and UTF-8 by name, always named, never CP_ACP.
#include <windows.h>

#include "runtime/encoding.h"
#include "runtime/encoding_names.h"

namespace {

constexpr UINT kNoSet = 0;
// Vista's flag, declared only for newer targets; XP refuses it (see below).
constexpr DWORD kErrInvalidChars = 0x80;

UINT CodePageOf(const std::string& name) {
  switch (CharSetOf(name)) {
    case CharSet::Gbk:
      return 936;
    case CharSet::Utf8:
      return CP_UTF8;
    case CharSet::Other:
      break;
  }
  return kNoSet;
}

std::wstring ToWide(const std::string& bytes, UINT cp) {
  if (bytes.empty() || cp == kNoSet) return std::wstring();
  int n = MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), &wide[0], n);
  return wide;
}

// A character without a form in the target set fails the whole conversion
// rather than becoming "?".
std::string FromWide(const std::wstring& wide, UINT cp) {
  if (wide.empty() || cp == kNoSet) return std::string();
  const int len = static_cast<int>(wide.size());
  DWORD flags = 0;
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultOut = &usedDefault;
  if (cp == CP_UTF8) {
    usedDefaultOut = nullptr;  // not allowed with UTF-8
    flags = kErrInvalidChars;
  }
  int n = WideCharToMultiByte(cp, flags, wide.data(), len, nullptr, 0, nullptr, usedDefaultOut);
  if (n <= 0 && flags != 0 && GetLastError() == ERROR_INVALID_FLAGS) {
    flags = 0;  // XP knows no WC_ERR_INVALID_CHARS
    n = WideCharToMultiByte(cp, flags, wide.data(), len, nullptr, 0, nullptr, nullptr);
  }
  if (n <= 0 || usedDefault) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(cp, flags, wide.data(), len, &out[0], n, nullptr, usedDefaultOut);
  return usedDefault ? std::string() : out;
}

}  // namespace

std::string ConvertEncoding(const std::string& bytes, const std::string& from, const std::string& to) {
  UINT src = CodePageOf(from), dst = CodePageOf(to);
  if (src == kNoSet || dst == kNoSet) return std::string();
  return FromWide(ToWide(bytes, src), dst);
}

std::string GbkToUtf8(const std::string& gbk) { return FromWide(ToWide(gbk, 936), CP_UTF8); }

std::string Utf8ToGbk(const std::string& utf8) { return FromWide(ToWide(utf8, CP_UTF8), 936); }

std::wstring GbkToWide(const std::string& gbk) { return ToWide(gbk, 936); }

std::string WideToGbk(const std::wstring& wide) { return FromWide(wide, 936); }
