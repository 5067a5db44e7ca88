// SendHttpRequest under Wine against nginx and tests/servers/echo_server.py
// on loopback.
#include "catalogue/http_client.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/tests/loopback_servers.h"
#include "catalogue/tests/wine_gaps.h"

void PrintTo(HttpFailure f, std::ostream* os) { *os << "HttpFailure " << static_cast<int>(f); }

namespace {
const Text kDefaultHeaders =
    "Accept: */*\r\nReferer: {url}\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded";

Text WithUrl(Text pattern, const Text& url) { return pattern.replace(pattern.find("{url}"), 5, url); }

int CountOf(const Text& text, const Text& part) {
  int n = 0;
  for (size_t at = text.find(part); at != Text::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

Text FirstLine(const Text& text) { return text.substr(0, text.find("\r\n")); }
}  // namespace

TEST(SendHttpRequest, PlainGetReturnsTheBody) {
  Text raw;
  const Bytes body = SendHttpRequest(NginxUrl("/plain/binary.bin"), 0, "", nullptr, nullptr, nullptr, &raw);
  ASSERT_EQ(body.size(), 5000u);
  for (size_t i = 0; i < body.size(); ++i) ASSERT_EQ(static_cast<unsigned char>(body[i]), i % 256) << "byte " << i;
  EXPECT_EQ(FirstLine(raw), "HTTP/1.1 200 OK");
  EXPECT_EQ(raw.substr(raw.size() - 4), "\r\n\r\n");
  EXPECT_EQ(SendHttpRequest(NginxUrl("/plain/hello.txt")), "hello from nginx\n");
}

TEST(SendHttpRequest, DefaultRequestForm) {
  const Text url = EchoUrl("/echo/a?b=1");
  Text headers;
  const Text echo = SendHttpRequest(url, 0, "", nullptr, nullptr, &headers);
  EXPECT_EQ(headers, WithUrl(kDefaultHeaders, url));
  EXPECT_EQ(FirstLine(echo), "GET /echo/a?b=1 HTTP/1.1");
  for (const Text& line : {Text("User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\r\n"),
                           Text("Accept: */*\r\n"), "Referer: " + url + "\r\n", Text("Accept-Language: zh-cn\r\n"),
                           Text("Content-Type: application/x-www-form-urlencoded\r\n")}) {
    EXPECT_EQ(CountOf(echo, line), 1) << line << "in\n" << echo;
  }
  EXPECT_EQ(CountOf(echo, "Cookie:"), 0) << echo;
  EXPECT_EQ(CountOf(echo, "Authorization:"), 0) << echo;
}

TEST(SendHttpRequest, NothingAfterTheHostAsksForRoot) {
  EXPECT_EQ(FirstLine(SendHttpRequest(EchoUrl(""))), "GET / HTTP/1.1");
}

TEST(SendHttpRequest, MethodsAndBodies) {
  struct Case {
    const char* name;
    int method;
    Text postText;
    Bytes postBytesIn;
    Text wantFirstLine;
    Bytes wantBody, wantPostBytes;
  } cases[] = {
      {"below range", -1, "a=1", "", "GET /echo/m HTTP/1.1", "", ""},
      {"above range", 7, "a=1", "", "GET /echo/m HTTP/1.1", "", ""},
      {"post from text", 1, "a=1", "", "POST /echo/m HTTP/1.1", "a=1", "a=1"},
      {"head from text", 2, "a=1", "", "HEAD /echo/m HTTP/1.1", "a=1", "a=1"},
      {"post bytes win", 1, "ignored", Bytes("x\0y", 3), "POST /echo/m HTTP/1.1", Bytes("x\0y", 3), Bytes("x\0y", 3)},
  };
  for (const Case& c : cases) {
    Bytes postBytes = c.postBytesIn;
    SendHttpRequest(EchoUrl("/echo/m"), c.method, c.postText, nullptr, nullptr, nullptr, nullptr, false, &postBytes);
    // HEAD answers carry no body, so every case reads the request back.
    const Text seen = SendHttpRequest(EchoUrl("/last"));
    EXPECT_EQ(FirstLine(seen), c.wantFirstLine) << c.name;
    EXPECT_EQ(seen.substr(seen.find("\r\n\r\n") + 4), c.wantBody) << c.name;
    EXPECT_EQ(postBytes, c.wantPostBytes) << c.name;
  }
}

TEST(SendHttpRequest, CallerHeaders) {
  const Text url = EchoUrl("/echo/h");
  Text lowerAccept = "accept: text/html";
  const Text echo = SendHttpRequest(url, 0, "", nullptr, nullptr, &lowerAccept);
  EXPECT_EQ(lowerAccept, "accept: text/html\r\n" + WithUrl(kDefaultHeaders, url));
  EXPECT_EQ(CountOf(echo, "ccept: "), AcceptLinesOnTheWire()) << echo;
  EXPECT_EQ(CountOf(echo, "Accept: */*\r\n"), 1) << echo;

  Text agent = "User-Agent: X";
  const Text echo2 = SendHttpRequest(url, 0, "", nullptr, nullptr, &agent);
  EXPECT_EQ(agent, "User-Agent: X\r\n" + WithUrl(kDefaultHeaders, url));
  EXPECT_EQ(CountOf(echo2, "User-Agent: X\r\n"), 1) << echo2;
  EXPECT_EQ(CountOf(echo2, "Mozilla"), 0) << echo2;
}

TEST(SendHttpRequest, GivenCookiesAreMergedWithTheAnswers) {
  const Text url = EchoUrl("/cookies?Set-Cookie:%20a=1;%20path=/&set-cookie:%20b=2");
  Text sent, received, raw;
  EXPECT_EQ(SendHttpRequest(url, 0, "", &sent, &received, nullptr, &raw), "cookies");
  EXPECT_EQ(sent, "a=1; b=2");
  EXPECT_EQ(received, "a=1;b=2");
  EXPECT_EQ(CountOf(raw, "Set-Cookie: "), 2) << raw;
  EXPECT_EQ(CountOf(SendHttpRequest(EchoUrl("/last")), "\r\nCookie:"), 0);

  Text received2;
  SendHttpRequest(url, 0, "", nullptr, &received2);
  EXPECT_EQ(received2, "a=1; b=2");

  // The merged text goes out on the next call, once, with no line after it.
  Text headers;
  const Text echo = SendHttpRequest(EchoUrl("/echo/c"), 0, "", &sent, nullptr, &headers);
  EXPECT_EQ(CountOf(echo, "Cookie: a=1; b=2\r\n"), 1) << echo;
  EXPECT_EQ(CountOf(echo, "Cookie:"), 1) << echo;
  EXPECT_EQ(headers.substr(headers.size() - 18), "\r\nCookie: a=1; b=2");
  EXPECT_EQ(sent, "a=1; b=2");
}

TEST(SendHttpRequest, GivenCookiesTurnWinInetsOwnJarOff) {
  SendHttpRequest(EchoUrl("/cookies?Set-Cookie:%20jar=7;%20path=/"));
  EXPECT_EQ(CountOf(SendHttpRequest(EchoUrl("/echo/jar")), "jar=7"), 1) << "WinINet's own cookie handling";
  Text none;
  EXPECT_EQ(CountOf(SendHttpRequest(EchoUrl("/echo/jar"), 0, "", &none), "jar=7"), 0) << "NO_COOKIES";
}

TEST(SendHttpRequest, NoRedirect) {
  Text raw;
  EXPECT_EQ(SendHttpRequest(EchoUrl("/redirect"), 0, "", nullptr, nullptr, nullptr, &raw, true), "moved");
  EXPECT_EQ(FirstLine(raw), "HTTP/1.1 302 Found");
  EXPECT_EQ(FirstLine(SendHttpRequest(EchoUrl("/redirect"))), "GET /echo/after-redirect HTTP/1.1");
}

TEST(SendHttpRequest, HeaderBlockOverFiveThousandBytes) {
  Text raw, received;
  EXPECT_EQ(SendHttpRequest(EchoUrl("/big"), 0, "", nullptr, &received, nullptr, &raw), "big body");
  EXPECT_EQ(raw.size(), 5000u);
  EXPECT_TRUE(raw == Text(5000, ' ')) << "not 5000 spaces";
  EXPECT_EQ(received, "");
}

// A body cut inside its announced length is no body: the ten bytes that
// came are not handed on as if they were the answer.
TEST(SendHttpRequest, BrokenAnswers) {
  struct Case {
    const char* path;
    HttpFailure failure;
    bool answered;
  } cases[] = {
      {"/drop", HttpFailure::kBodyCutShort, true},
      {"/stall", HttpFailure::kBodyCutShort, true},
      {"/nothing", HttpFailure::kNoAnswer, false},
  };
  for (const Case& c : cases) {
    Text raw = "before", received = "before";
    HttpFailure failure = HttpFailure::kNone;
    EXPECT_EQ(SendHttpRequest(EchoUrl(c.path), 0, "", nullptr, &received, nullptr, &raw, false, nullptr, "", &failure),
              "")
        << c.path;
    EXPECT_EQ(failure, c.failure) << c.path;
    if (c.answered) {
      EXPECT_EQ(FirstLine(raw), "HTTP/1.1 200 OK") << c.path;
    } else {
      EXPECT_EQ(raw, RawHeadersWithoutAnswer()) << c.path;
    }
    EXPECT_EQ(received, "") << c.path;
  }
}

namespace {
// Far above every bound of the client: only a call that never ends reaches it.
constexpr DWORD kEndsAtAllMs = 120000;

struct BoundedCall {
  Text url;
  Bytes body;
  HttpFailure failure = HttpFailure::kNone;
};

DWORD WINAPI RunCall(LPVOID p) {
  auto* call = static_cast<BoundedCall*>(p);
  call->body =
      SendHttpRequest(call->url, 0, "", nullptr, nullptr, nullptr, nullptr, false, nullptr, "", &call->failure);
  return 0;
}

// The call on a thread of its own, so that one that hangs fails the test
// instead of stopping it; such a call is left running, with its record.
const BoundedCall* CallThatEnds(const Text& url) {
  auto* call = new BoundedCall;
  call->url = url;
  HANDLE thread = CreateThread(nullptr, 0, RunCall, call, 0, nullptr);
  const bool ended = WaitForSingleObject(thread, kEndsAtAllMs) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return ended ? call : nullptr;
}

// One token per run keeps the fault server's request logs of runs apart.
Text Token(const char* name) { return Text(name) + "-" + std::to_string(GetCurrentProcessId()); }

size_t RequestsLogged(const Text& token) {
  const Text log = SendHttpRequest(FaultUrl("/log/" + token));
  return static_cast<size_t>(std::count(log.begin(), log.end(), '\n'));
}

// What tests/servers/fault_server.py's list_text gives for a size.
Bytes ListText(size_t size) {
  Text text = "[list]\r\nlist=cut1|cut2\r\n[cut1]\r\nname=cut\r\nhttp=http://127.0.0.1/cut1.gho?size=";
  if (text.size() < size) text += Text(size - text.size(), '9');
  return text.substr(0, size);
}
}  // namespace

// Every way a server can hold the client up or hand it too much ends in a
// failure of its own, and the call ends. The waits are short here; the
// client's own ones (http_bounds.h) are the same code with larger numbers.
TEST(SendHttpRequest, BoundedAgainstHostileServers) {
  const HttpTimeouts kShort = {2000, 2000, 1000, 3000};
  struct Case {
    const char* behaviour;
    int size;
    bool shortTimeouts;
    HttpFailure failure;
    Bytes body;
  } cases[] = {
      {"redirectloop", 0, false, HttpFailure::kTooManyRedirects, ""},
      {"redirects", kHttpMaxRedirects, false, HttpFailure::kNone, "arrived"},
      {"redirects", kHttpMaxRedirects + 1, false, HttpFailure::kTooManyRedirects, ""},
      {"silent", 0, true, HttpFailure::kTimedOut, ""},
      {"trickle", 0, true, HttpFailure::kTimedOut, ""},
      {"endless", 0, false, HttpFailure::kBodyTooLarge, ""},
      {"hugelength", 1000, false, HttpFailure::kBodyTooLarge, ""},
      {"listshort", 1284, false, HttpFailure::kBodyCutShort, ""},
      // Nothing past the announced length reaches the caller.
      {"listlong", 1284, false, HttpFailure::kNone, ListText(1284)},
      // A cut chunked body reads as whole through WinINet, so none is taken.
      {"listchunked", 1284, false, HttpFailure::kEndUnseen, ""},
      {"listchunkcut", 1284, false, HttpFailure::kEndUnseen, ""},
      {"listchunkcutinside", 1284, false, HttpFailure::kEndUnseen, ""},
      {"listshort", 1000000, false, HttpFailure::kBodyCutShort, ""},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.behaviour) + " " + std::to_string(c.size);
    const Text token = Token(c.behaviour) + "-" + std::to_string(c.size);
    const HttpTimeouts before = SetHttpTimeoutsForTesting(c.shortTimeouts ? kShort : kHttpTimeouts);
    const Text path = "/" + Text(c.behaviour) + "/" + token + "/" + std::to_string(c.size);
    const BoundedCall* call = CallThatEnds(FaultUrl(path));
    SetHttpTimeoutsForTesting(before);
    ASSERT_NE(call, nullptr) << name << ": the call did not end";
    EXPECT_EQ(call->failure, c.failure) << name;
    EXPECT_EQ(call->body, c.body) << name;
    delete call;
  }
  // The loop was left after the bound, not at the first answer.
  EXPECT_EQ(RequestsLogged(Token("redirectloop") + "-0"), static_cast<size_t>(kHttpMaxRedirects + 1));
}

TEST(SendHttpRequest, UnreachableServerGivesNothing) {
  Text raw;
  EXPECT_EQ(SendHttpRequest(Text(kUnreachableBase) + "/config.txt", 0, "", nullptr, nullptr, nullptr, &raw), "");
  EXPECT_EQ(raw, RawHeadersWithoutAnswer());
}

TEST(SendHttpRequest, PortBeyondSixteenBitsIsNotCutDown) {
  // Cut to 16 bits, this port would be nginx's.
  const int wrapped = 65536 + std::atoi(std::getenv("VEXLO_NGINX_PORT"));
  Text headers = "H: 1", raw = "before";
  const Text url = "http://127.0.0.1:" + std::to_string(wrapped) + "/plain/hello.txt";
  EXPECT_EQ(SendHttpRequest(url, 0, "", nullptr, nullptr, &headers, &raw), "");
  EXPECT_EQ(headers, "H: 1");
  EXPECT_EQ(raw, "before");
}

TEST(SendHttpRequest, ProxyForPlainRequests) {
  // The target is never connected to: the proxy (the echo server) answers.
  const Text url = Text(kUnreachableBase) + "/echo/via-proxy";
  const Text port = std::getenv("VEXLO_ECHO_SERVER_PORT");
  const Text echo =
      SendHttpRequest(url, 0, "", nullptr, nullptr, nullptr, nullptr, false, nullptr, "127.0.0.1:" + port);
  EXPECT_EQ(FirstLine(echo), "GET " + url + " HTTP/1.1");
}

TEST(SendHttpRequest, NothingOpensForAnEmptyHost) {
  Text cookies = "k=v", headers = "H: 1", raw = "before";
  Bytes post;
  EXPECT_EQ(SendHttpRequest("http:///x", kHttpPost, "a=1", &cookies, nullptr, &headers, &raw, false, &post), "");
  EXPECT_EQ(cookies, "k=v");
  EXPECT_EQ(headers, "H: 1");
  EXPECT_EQ(raw, "before");
  EXPECT_EQ(post, "");
}
