#include "catalogue/http_request_form.h"

#include <gtest/gtest.h>

TEST(HttpRequestForm, MethodsAndVerbs) {
  struct Case {
    int method;
    const char* want;
  } cases[] = {{-1, "GET"}, {0, "GET"}, {1, "POST"}, {2, "HEAD"}, {3, "GET"}, {7, "GET"}};
  for (const Case& c : cases) EXPECT_STREQ(HttpVerb(c.method), c.want) << c.method;
}

TEST(HttpRequestForm, SecureUrl) {
  EXPECT_TRUE(IsSecureUrl("https://h/"));
  EXPECT_TRUE(IsSecureUrl("HTTPS://h/"));
  EXPECT_FALSE(IsSecureUrl("http://h/"));
  EXPECT_FALSE(IsSecureUrl("http"));
}

TEST(HttpRequestForm, UsablePorts) {
  struct Case {
    int port;
    bool want;
  } cases[] = {{-1, false}, {0, true}, {1, true}, {8080, true}, {65535, true}, {65536, false}, {65616, false}};
  for (const Case& c : cases) EXPECT_EQ(IsUsablePort(c.port), c.want) << c.port;
}

TEST(HttpRequestForm, UserAgent) {
  struct Case {
    Text headers, want;
  } cases[] = {
      {"", "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)"},
      {"Accept: a", "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)"},
      {"User-Agent: X", "X"},
      {"Accept: a\r\nUser-Agent:  Y \r\nB: c", "Y"},
      {"user-agent: Z", "Z"},
      {"Accept: a\r\nuser-agent: Z", "a\r\nuser-agent: Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseUserAgent(c.headers), c.want) << c.headers;
}

TEST(HttpRequestForm, Proxy) {
  struct Case {
    Text proxy;
    bool secure;
    uint32_t type;
    Text list;
  } cases[] = {
      {"", false, 1, ""},
      {"", true, 1, ""},
      {"p:8080", false, 3, "http=p:8080"},
      {"p:8080", true, 3, "p:8080"},
  };
  for (const Case& c : cases) {
    const SessionProxy s = ChooseSessionProxy(c.proxy, c.secure);
    EXPECT_EQ(s.accessType, c.type) << c.proxy << " secure=" << c.secure;
    EXPECT_EQ(s.proxyList, c.list) << c.proxy << " secure=" << c.secure;
  }
}

TEST(HttpRequestForm, Flags) {
  struct Case {
    bool cookies, noRedirect, secure;
    uint32_t want;
  } cases[] = {
      {false, false, false, 0x80004010u}, {false, false, true, 0x80800010u}, {true, false, false, 0x80084010u},
      {false, true, false, 0x80204010u},  {true, true, true, 0x80A80010u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HttpRequestFlags(c.cookies, c.noRedirect, c.secure), c.want)
        << "cookies=" << c.cookies << " noRedirect=" << c.noRedirect << " secure=" << c.secure;
  }
}

TEST(HttpRequestForm, ExtraHeaders) {
  const Text url = "http://h/p?q=1";
  const Text empty, cookie = "a=1";
  struct Case {
    const char* name;
    Text headers;
    const Text* cookies;
    Text want;
  } cases[] = {
      {"defaults", "", nullptr,
       "Accept: */*\r\nReferer: http://h/p?q=1\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded"},
      {"accept in lower case", "accept: text/html", nullptr,
       "accept: text/html\r\nAccept: */*\r\nReferer: http://h/p?q=1\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded"},
      {"all present", "Accept: a\r\nReferer: r\r\nAccept-Language: en\r\nContent-Type: t", &empty,
       "Accept: a\r\nReferer: r\r\nAccept-Language: en\r\nContent-Type: t"},
      {"cookie", "", &cookie,
       "Accept: */*\r\nReferer: http://h/p?q=1\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\nCookie: a=1"},
      {"cookie line already there", "Cookie: x=1", &cookie,
       "Cookie: x=1\r\nAccept: */*\r\nReferer: http://h/p?q=1\r\nAccept-Language: zh-cn\r\n"
       "Content-Type: application/x-www-form-urlencoded\r\nCookie: a=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildExtraHeaders(c.headers, url, c.cookies), c.want) << c.name;
}

TEST(HttpRequestForm, CookiesFromRawHeaders) {
  struct Case {
    const char* name;
    Text raw, want;
  } cases[] = {
      {"attributes dropped, any case", "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nset-cookie: b=2\r\n\r\n",
       "a=1; b=2"},
      {"upper case", "HTTP/1.1 200 OK\r\nSET-COOKIE: c=3 ; Expires=x\r\n\r\n", "c=3"},
      {"none", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", ""},
      {"block that did not fit", Text(5000, ' '), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HarvestCookies(NormalizeSetCookieCase(c.raw)), c.want) << c.name;
}

TEST(HttpRequestForm, SetCookieSpelling) {
  EXPECT_EQ(NormalizeSetCookieCase("x\r\nset-cookie: b\r\nSET-COOKIE: c\r\nSet-Cookie: d"),
            "x\r\nSet-Cookie: b\r\nSet-Cookie: c\r\nSet-Cookie: d");
}
