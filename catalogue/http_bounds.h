// How far one exchange of SendHttpRequest may go, and the rules that hold an
// answer to it. Pure code; http_client_win.cpp does the calls.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/text.h"

// Redirects followed before the call gives up: a loop ends here.
constexpr int kHttpMaxRedirects = 10;

// The version check runs on the window thread before the main window shows,
// so every wait is bounded: opening the connection, sending the request and
// each wait for answer bytes 10 s apiece; the whole call 30 s, looked at
// before each redirect and each read, so a call ends within 30 s plus one
// wait (40 s) however slowly a server trickles. A server that accepts and
// never answers fails after one receive wait, 10 s after the request went.
struct HttpTimeouts {
  uint32_t connectMs;
  uint32_t sendMs;
  uint32_t receiveMs;
  uint32_t callMs;
};
constexpr HttpTimeouts kHttpTimeouts = {10000, 10000, 10000, 30000};

// The largest body held. The list file is a few KiB; 64 MiB keeps a body
// that never ends far from the 32-bit process's limits (bench/http_fetch
// reads exactly this much).
constexpr size_t kHttpBodyLimit = 64u * 1024 * 1024;

// Why a call gave no body.
enum class HttpFailure {
  kNone,
  kNoAnswer,          // no session, connection or request, or the send failed
  kTimedOut,          // a wait, or the whole call, ran past its bound
  kTooManyRedirects,  // more than kHttpMaxRedirects
  kRedirectRefused,   // a Location that is not http(s), or https to http
  kBodyTooLarge,      // past kHttpBodyLimit, or announced as such
  kBodyCutShort,      // ended before its Content-Length, or the connection broke
  kBadLength,         // a Content-Length that is no count
  // A chunked body: WinINet hides its framing, and Wine's reads a chunked
  // body cut inside a chunk or before its last one as complete, with no
  // error, status or flag to tell. Only a body held to its length is taken.
  kEndUnseen,
};

bool IsRedirectStatus(int status);
// The absolute URL a Location sends the request from `from` to; "" when it
// is not followed (another scheme, https to http, a control byte).
Text RedirectTarget(const Text& from, const Text& location);
// 303 asks for a GET, and so do 301 and 302 after a POST; HEAD stays.
int RedirectedMethod(int method, int status);

// A Content-Length value: decimal digits (leading zeros allowed) between
// optional blanks; false for anything else or a count past 64 bits.
bool ParseContentLength(const Text& value, uint64_t& length);

// The capacity to give a body that must now hold `needed` bytes: twice what
// it holds, no more than its announced length when that is enough, never
// past the limit. A Content-Length alone never sets memory aside: a hostile
// one would otherwise pin it.
size_t BodyCapacityFor(size_t needed, bool announced, uint64_t announcedLength, size_t limit);
