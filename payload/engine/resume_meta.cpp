#include "payload/engine/resume_meta.h"

#include "payload/engine/http_rules.h"

namespace engine {

namespace {
const char kMagic[] = "vexlo-engine-part 1";

bool Clean(const std::string& v) { return v.find_first_of("\r\n") == std::string::npos; }

// Windows opens these as devices in any folder, with any extension and any
// blanks before it: NUL.gho.td is the null device, where every write
// "succeeds".
bool IsDeviceName(const std::u16string& name) {
  std::u16string base = name.substr(0, name.find(u'.'));
  while (!base.empty() && base.back() == u' ') base.pop_back();
  for (char16_t& c : base) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  static const char16_t* const kNames[] = {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$", u"CLOCK$"};
  for (const char16_t* n : kNames) {
    if (base == n) return true;
  }
  if (base.size() != 4 || (base.compare(0, 3, u"COM") != 0 && base.compare(0, 3, u"LPT") != 0)) return false;
  char16_t d = base[3];
  // Windows also takes the superscript digits 1, 2 and 3 there.
  return (d >= u'0' && d <= u'9') || d == 0xB9 || d == 0xB2 || d == 0xB3;
}
}  // namespace

std::string FormatResumeMeta(const ResumeMeta& m) {
  std::string t = std::string(kMagic) + "\n";
  t += "url=" + (Clean(m.url) ? m.url : std::string()) + "\n";
  t += "total=" + (m.totalKnown ? std::to_string(m.total) : std::string()) + "\n";
  t += "etag=" + (Clean(m.etag) ? m.etag : std::string()) + "\n";
  t += "modified=" + (Clean(m.lastModified) ? m.lastModified : std::string()) + "\n";
  t += "kept=" + std::to_string(m.kept) + "\n";
  t += "end\n";
  return t;
}

bool ParseResumeMeta(const std::string& text, ResumeMeta* out) {
  ResumeMeta m;
  size_t pos = 0;
  int line = 0;
  bool ended = false;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) return false;  // cut short
    std::string l = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (line++ == 0) {
      if (l != kMagic) return false;
      continue;
    }
    if (l == "end") {
      ended = true;
      break;
    }
    size_t eq = l.find('=');
    if (eq == std::string::npos) return false;
    std::string k = l.substr(0, eq), v = l.substr(eq + 1);
    if (k == "url") {
      m.url = v;
    } else if (k == "total") {
      m.totalKnown = !v.empty();
      if (m.totalKnown && !ParseByteCount(v, &m.total)) return false;
    } else if (k == "etag") {
      m.etag = v;
    } else if (k == "modified") {
      m.lastModified = v;
    } else if (k == "kept") {
      if (!ParseByteCount(v, &m.kept)) return false;
    }
  }
  if (!ended) return false;
  *out = m;
  return true;
}

std::u16string TempPathFor(const std::u16string& target) { return target + u".td"; }
std::u16string MetaPathFor(const std::u16string& target) { return target + u".td.cfg"; }
std::u16string DonePathFor(const std::u16string& target) { return target + u".done"; }

std::string FormatDoneRecord(const std::string& url, uint64_t length, const std::string& etag,
                             const std::string& lastModified) {
  const std::string& validator = etag.empty() ? lastModified : etag;
  std::string t = "url=" + (Clean(url) ? url : std::string()) + "\r\n";
  t += "length=" + std::to_string(length) + "\r\n";
  t += "validator=" + (Clean(validator) ? validator : std::string()) + "\r\n";
  return t;
}

bool IsPlainFileName(const std::u16string& name) {
  if (name.empty() || name.size() > 259) return false;
  for (char16_t c : name) {
    if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
        c == u'>' || c == u'|')
      return false;
  }
  if (name == u"." || name == u".." || IsDeviceName(name)) return false;
  char16_t last = name.back();
  return last != u'.' && last != u' ';
}

}  // namespace engine
