#include "payload/engine/http_rules.h"

#include "payload/engine/task_records.h"

namespace engine {

namespace {

std::string Trim(const std::string& t) {
  size_t a = 0, b = t.size();
  while (a < b && (t[a] == ' ' || t[a] == '\t')) ++a;
  while (b > a && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
  return t.substr(a, b - a);
}

bool StartsWithNoCase(const std::string& t, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= t.size()) return false;
    char c = t[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Bytes that are not the file's own (gzip and the like): written as they
// come they would make a different file, and a resume would count
// compressed offsets.
bool Encoded(const Reply& reply) {
  std::string e = Trim(reply.contentEncoding);
  return !e.empty() && !(e.size() == 8 && StartsWithNoCase(e, "identity"));
}

Verdict Failed(int code) {
  Verdict v;
  v.action = Action::Fail;
  v.failureCode = code;
  return v;
}

}  // namespace

bool ParseByteCount(const std::string& text, uint64_t* out) {
  std::string t = Trim(text);
  if (t.empty()) return false;
  uint64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    uint64_t d = static_cast<uint64_t>(c - '0');
    if (v > (UINT64_MAX - d) / 10) return false;
    v = v * 10 + d;
  }
  *out = v;
  return true;
}

bool ParseContentRange(const std::string& text, ContentRange* out) {
  std::string t = Trim(text);
  if (!StartsWithNoCase(t, "bytes ")) return false;
  t = Trim(t.substr(6));
  size_t dash = t.find('-');
  size_t slash = t.find('/');
  if (dash == std::string::npos || slash == std::string::npos || dash > slash) return false;
  ContentRange r;
  if (!ParseByteCount(t.substr(0, dash), &r.first)) return false;
  if (!ParseByteCount(t.substr(dash + 1, slash - dash - 1), &r.last)) return false;
  std::string total = Trim(t.substr(slash + 1));
  if (total == "*") {
    r.totalKnown = false;
  } else {
    if (!ParseByteCount(total, &r.total)) return false;
    r.totalKnown = true;
    if (r.last >= r.total) return false;
  }
  if (r.last < r.first) return false;
  *out = r;
  return true;
}

int ParseRetryAfter(const std::string& text) {
  uint64_t v = 0;
  if (!ParseByteCount(text, &v)) return -1;
  return v > 86400 ? 86400 : static_cast<int>(v);
}

std::string IfRangeValue(const std::string& etag, const std::string& lastModified) {
  std::string e = Trim(etag);
  if (!e.empty() && !StartsWithNoCase(e, "w/")) return e;
  return Trim(lastModified);
}

std::string RangeHeaders(uint64_t from, const std::string& ifRange) {
  if (from == 0) return std::string();
  std::string h = "Range: bytes=" + std::to_string(from) + "-\r\n";
  if (!ifRange.empty()) h += "If-Range: " + ifRange + "\r\n";
  return h;
}

std::string SizeProbeHeaders(const std::string& ifRange) {
  std::string h = "Range: bytes=0-0\r\n";
  if (!ifRange.empty()) h += "If-Range: " + ifRange + "\r\n";
  return h;
}

Verdict JudgeReply(uint64_t askedFrom, bool haveTotal, uint64_t knownTotal, const Reply& reply) {
  Verdict v;
  int s = reply.status;
  if ((s == 200 || s == 206) && Encoded(reply)) return Failed(kPieceCheckFailed);
  if (s == 200) {
    // Also the answer to a range request whose If-Range failed, or from a
    // server that ignores ranges: the body is the whole (maybe new) file.
    v.action = Action::Accept;
    v.fresh = true;
    v.totalKnown = ParseByteCount(reply.contentLength, &v.total);
    v.bodyLength = v.total;
    v.bodyLengthKnown = v.totalKnown;
    return v;
  }
  if (s == 206) {
    ContentRange r;
    bool ok = ParseContentRange(reply.contentRange, &r) && r.totalKnown;
    if (ok && askedFrom == 0) ok = r.first == 0;
    if (ok && askedFrom > 0) ok = r.first == askedFrom && (!haveTotal || r.total == knownTotal);
    if (!ok) {
      // A range we did not ask for, or of a file of another size: the bytes
      // we hold cannot be trusted to fit with it.
      v.action = Action::StartOver;
      return v;
    }
    v.action = Action::Accept;
    v.fresh = askedFrom == 0;
    v.offset = r.first;
    v.total = r.total;
    v.totalKnown = true;
    v.bodyLength = r.last - r.first + 1;
    v.bodyLengthKnown = true;
    return v;
  }
  if (s == 416) {
    v.action = askedFrom > 0 ? Action::StartOver : Action::Retry;
    return v;
  }
  if (s == 408 || s == 429 || s >= 500) {
    v.action = Action::Retry;
    v.retrySeconds = ParseRetryAfter(reply.retryAfter);
    return v;
  }
  return Failed(s >= 400 && s < 500 ? kInvalidAddress : kUnknownError);
}

Verdict JudgeSizeProbe(const Reply& reply) {
  if (reply.status == 206) {
    if (Encoded(reply)) return Failed(kPieceCheckFailed);
    ContentRange r;
    if (!ParseContentRange(reply.contentRange, &r) || !r.totalKnown || r.first != 0)
      return Failed(kWholeFileCheckFailed);
    Verdict v;
    v.action = Action::Measured;
    v.total = r.total;
    v.totalKnown = true;
    return v;
  }
  // 416 to the first byte: no range the server can give.
  if (reply.status == 416) return Failed(kWholeFileCheckFailed);
  Verdict v = JudgeReply(0, false, 0, reply);
  if (v.action == Action::Accept && !v.totalKnown) return Failed(kWholeFileCheckFailed);
  return v;
}

}  // namespace engine
