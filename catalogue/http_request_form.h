// What one HTTP request sends, worked out before WinINet is called, and what
// is taken from its answer. Pure code; http_client_win.cpp does the calls.
#pragma once
#include <cstdint>

#include "runtime/text.h"

constexpr const char* kDefaultUserAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
// Bytes asked for per read of the body. Under Wine every InternetReadFile
// costs about 130 us whatever its size: 1 KiB reads move 8 MiB/s on
// loopback, 64 KiB 150 MiB/s, 256 KiB 256 MiB/s (bench/http_fetch).
constexpr int kHttpReadChunk = 256 * 1024;
constexpr int kRawHeaderBuffer = 5000;

enum HttpMethod { kHttpGet = 0, kHttpPost = 1, kHttpHead = 2 };
// Any code but 1 and 2 is a GET.
int NormalizeHttpMethod(int method);
const char* HttpVerb(int method);

// The first five bytes, lower-cased, are "https".
bool IsSecureUrl(const Text& url);

// A port that INTERNET_PORT can carry; 0 lets WinINet take the default.
// Anything else would be cut to 16 bits and reach another port.
bool IsUsablePort(int port);

// From the caller's header text when it names a User-Agent in any case.
Text ChooseUserAgent(const Text& headers);

// WinINet's access types (INTERNET_OPEN_TYPE_DIRECT, _PROXY).
constexpr uint32_t kOpenTypeDirect = 1;
constexpr uint32_t kOpenTypeProxy = 3;
struct SessionProxy {
  uint32_t accessType;
  Text proxyList;
};
// No proxy: direct. A plain request names the proxy for http only.
SessionProxy ChooseSessionProxy(const Text& proxy, bool secure);

// HttpOpenRequestA flags.
constexpr uint32_t kFlagReload = 0x80000000u;
constexpr uint32_t kFlagNeedFile = 0x10u;
constexpr uint32_t kFlagNoCookies = 0x80000u;
constexpr uint32_t kFlagNoAutoRedirect = 0x200000u;
constexpr uint32_t kFlagSecure = 0x800000u;
constexpr uint32_t kFlagIgnoreRedirectToHttps = 0x4000u;
uint32_t HttpRequestFlags(bool cookiesGiven, bool noRedirect, bool secure);

// The caller's header text extended by the default lines it lacks, then the
// Cookie line when sendCookies is given and not empty. No final line break.
Text BuildExtraHeaders(const Text& headers, const Text& url, const Text* sendCookies);

// Every "Set-Cookie" spelled in any case, written as "Set-Cookie".
Text NormalizeSetCookieCase(const Text& rawHeaders);
// The first pair of every Set-Cookie line, joined by "; " in line order.
Text HarvestCookies(const Text& rawHeaders);
