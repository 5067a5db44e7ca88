#include "payload/engine/resume_meta.h"

#include "payload/engine/http_rules.h"

namespace engine {

namespace {
const char kMagic[] = "vexlo-engine-part 1";

bool Clean(const std::string& v) { return v.find_first_of("\r\n") == std::string::npos; }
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

bool IsPlainFileName(const std::u16string& name) {
  if (name.empty() || name.size() > 259) return false;
  for (char16_t c : name) {
    if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
        c == u'<' || c == u'>' || c == u'|')
      return false;
  }
  if (name == u"." || name == u"..") return false;
  char16_t last = name.back();
  return last != u'.' && last != u' ';
}

}  // namespace engine
