// What a download does with each answer of the server: the pure rules behind
// the host's WinINet loop, so every case can be tested without a network.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Decimal digits with optional blanks around them, as HTTP headers carry byte
// counts, leading zeros and all; false on anything else or on overflow.
// Headers are read as text because the numeric query fails above 4 GiB.
bool ParseByteCount(const std::string& text, uint64_t* out);

struct ContentRange {
  uint64_t first = 0;
  uint64_t last = 0;
  uint64_t total = 0;
  bool totalKnown = false;
};
// "bytes FIRST-LAST/TOTAL" or "bytes FIRST-LAST/*".
bool ParseContentRange(const std::string& text, ContentRange* out);

// Delta seconds of Retry-After; -1 when absent or in the date form.
int ParseRetryAfter(const std::string& text);

// The If-Range value for a file we hold: a strong ETag, else Last-Modified
// (a weak ETag may not stand in If-Range); empty when neither is usable.
std::string IfRangeValue(const std::string& etag, const std::string& lastModified);

// The request headers that ask for the rest of a file from `from` on;
// empty for a request of the whole file.
std::string RangeHeaders(uint64_t from, const std::string& ifRange);
// The request headers that ask for the first byte only, so that the answer
// names the file's size.
std::string SizeProbeHeaders(const std::string& ifRange);

struct Reply {
  int status = 0;
  std::string contentLength;
  std::string contentRange;
  std::string retryAfter;
  std::string contentEncoding;
};

enum class Action {
  Accept,     // write the body from `offset`
  StartOver,  // forget what we hold and ask for the whole file
  Retry,      // ask again after a pause
  Fail,       // give up with `failureCode`
  Measured,   // an answer to the size probe: the file has `total` bytes
};

struct Verdict {
  Action action = Action::Fail;
  bool fresh = false;  // Accept: the body is the whole file from byte 0
  uint64_t offset = 0;
  uint64_t bodyLength = 0;  // Accept: bytes this answer carries, when known
  bool bodyLengthKnown = false;
  uint64_t total = 0;
  bool totalKnown = false;
  int retrySeconds = -1;  // Retry: the server's wish, -1 for none
  int failureCode = 0;
};

// `askedFrom` is the range start we asked for (0: the whole file);
// `knownTotal` is the size recorded with the bytes we hold, if any.
Verdict JudgeReply(uint64_t askedFrom, bool haveTotal, uint64_t knownTotal, const Reply& reply);

// The answer to SizeProbeHeaders: the size, or a whole file whose length it
// states (a server that ignores ranges, or a file that changed). A body whose
// end cannot be proven fails: a dropped connection looks like its end.
Verdict JudgeSizeProbe(const Reply& reply);

}  // namespace engine
