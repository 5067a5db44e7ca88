#include "payload/engine/url_text.h"

namespace engine {

std::string Utf16ToUtf8(const std::u16string& w) {
  std::string s;
  for (size_t i = 0; i < w.size(); ++i) {
    uint32_t c = w[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size() && w[i + 1] >= 0xDC00 && w[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      s += static_cast<char>(c);
    } else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

std::u16string Utf8ToUtf16(const std::string& s) {
  std::u16string w;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    uint32_t c;
    int more;
    if (b < 0x80) {
      c = b, more = 0;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F, more = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F, more = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07, more = 3;
    } else {
      w += u'\uFFFD';
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= more; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) {
      w += u'\uFFFD';
      ++i;
      continue;
    }
    i += more + 1;
    if (c >= 0x10000) {
      c -= 0x10000;
      w += static_cast<char16_t>(0xD800 + (c >> 10));
      w += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      w += static_cast<char16_t>(c);
    }
  }
  return w;
}

bool IsHttpUrl(const std::u16string& url) {
  auto starts = [&](const char* p) {
    size_t i = 0;
    for (; p[i]; ++i) {
      if (i >= url.size()) return false;
      char16_t c = url[i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != static_cast<char16_t>(p[i])) return false;
    }
    return true;
  };
  size_t hostAt = starts("http://") ? 7 : starts("https://") ? 8 : 0;
  if (hostAt == 0 || hostAt >= url.size()) return false;
  char16_t c = url[hostAt];
  return c != u'/' && c != u':' && c != u'?' && c != u'#';
}

std::u16string EscapeUrl(const std::u16string& url) {
  static const char hex[] = "0123456789ABCDEF";
  std::string utf8 = Utf16ToUtf8(url);
  std::u16string out;
  for (unsigned char b : utf8) {
    if (b > 0x20 && b < 0x7F) {
      out += static_cast<char16_t>(b);
    } else {
      out += u'%';
      out += static_cast<char16_t>(hex[b >> 4]);
      out += static_cast<char16_t>(hex[b & 15]);
    }
  }
  return out;
}

bool IsSafeHeaderValue(const std::u16string& v) {
  for (char16_t c : v) {
    if (c == u'\r' || c == u'\n' || c == 0) return false;
  }
  return true;
}

}  // namespace engine
