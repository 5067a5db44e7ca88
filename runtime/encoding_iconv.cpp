// Conversions through glibc's iconv (native tree).
#include <errno.h>
#include <iconv.h>

#include <cstring>

#include "runtime/encoding.h"
#include "runtime/encoding_names.h"

namespace {

// glibc's own "GB2312" is stricter than code page 936 and maps the middle
// dot and the dash differently; "CP936" agrees with Windows byte for byte.
std::string SetName(const std::string& name) {
  switch (CharSetOf(name)) {
    case CharSet::Gbk:
      return "CP936";
    case CharSet::Utf8:
      return "UTF-8";
    case CharSet::Other:
      break;
  }
  return name;
}

std::string Convert(const char* in, size_t inBytes, const std::string& from, const std::string& to) {
  if (inBytes == 0) return std::string();
  iconv_t cd = iconv_open(SetName(to).c_str(), SetName(from).c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string out(inBytes * 4 + 16, '\0');
  char* src = const_cast<char*>(in);
  char* dst = &out[0];
  size_t left = inBytes, room = out.size();
  bool ok = true;
  while (left > 0) {
    if (iconv(cd, &src, &left, &dst, &room) != static_cast<size_t>(-1)) break;
    if (errno != E2BIG) {
      ok = false;  // EILSEQ or EINVAL: a sequence that does not convert
      break;
    }
    size_t used = out.size() - room;
    out.resize(out.size() * 2);
    dst = &out[used];
    room = out.size() - used;
  }
  if (ok && iconv(cd, nullptr, nullptr, &dst, &room) == static_cast<size_t>(-1)) ok = false;
  iconv_close(cd);
  if (!ok) return std::string();
  out.resize(out.size() - room);
  return out;
}

}  // namespace

std::string ConvertEncoding(const std::string& bytes, const std::string& from, const std::string& to) {
  return Convert(bytes.data(), bytes.size(), from, to);
}

std::string GbkToUtf8(const std::string& gbk) { return ConvertEncoding(gbk, "CP936", "UTF-8"); }

std::string Utf8ToGbk(const std::string& utf8) { return ConvertEncoding(utf8, "UTF-8", "CP936"); }

std::wstring GbkToWide(const std::string& gbk) {
  std::string raw = Convert(gbk.data(), gbk.size(), "CP936", "WCHAR_T");
  std::wstring wide(raw.size() / sizeof(wchar_t), L'\0');
  if (!wide.empty()) std::memcpy(&wide[0], raw.data(), wide.size() * sizeof(wchar_t));
  return wide;
}

std::string WideToGbk(const std::wstring& wide) {
  return Convert(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t), "WCHAR_T", "CP936");
}
