#include "catalogue/url_parts.h"

#include <gtest/gtest.h>

TEST(GetUrlHost, Cases) {
  struct Case {
    Text url;
    bool domainOnly, keepPort;
    std::optional<int> levels;
    Text want;
  } cases[] = {
      {"http://WWW.Example.COM/Path", false, false, {}, "www.example.com"},
      {"http://www.example.com:8080/x", false, false, {}, "www.example.com"},
      {"http://www.example.com:8080/x", false, true, {}, "www.example.com:8080"},
      {"https://Secure.example.com/a", false, false, {}, "secure.example.com"},
      {"HTTPS://Secure.example.com", false, false, {}, "secure.example.com"},
      {"www.example.com/x", false, false, {}, "www.example.com"},
      {"www.example.com", false, false, {}, "www.example.com"},
      {"http://a.b.example.com:81/", true, false, {}, "example.com"},
      {"http://a.b.example.com:81/", true, true, {}, "example.com:81"},
      {"http://localhost/", true, false, {}, "localhost"},
      {"http://a.b.c.d/x", true, false, 1, "c.d"},
      {"http://a.b.c.d/x", false, false, 1, "b.c.d"},
      {"http://a.b.c.d/x", true, false, 0, "d"},
      {"http://a.b.c.d/x", true, false, -3, "d"},
      {"http://c.d/", false, false, 1, "c.d"},
      {"http://a.b./", true, false, 0, "b."},
      {"http://x.y.z:8080/", true, false, 0, "z"},
      {"http://x.y.z:8080/", true, true, 0, "z:8080"},
      {"https://x.y.z/", true, false, 1, "y.z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetUrlHost(c.url, c.domainOnly, c.keepPort, c.levels), c.want)
        << c.url << " domainOnly=" << c.domainOnly << " keepPort=" << c.keepPort
        << " levels=" << (c.levels ? *c.levels : 999);
  }
}

TEST(GetUrlPort, Cases) {
  struct Case {
    Text url;
    int want;
  } cases[] = {
      {"http://h:8080/x", 8080}, {"HTTPS://h/x", 443}, {"http://h/x", 80}, {"h", 80}, {"https://h:8443", 8443},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUrlPort(c.url), c.want) << c.url;
}

TEST(GetUrlPath, Cases) {
  struct Case {
    Text url, want;
  } cases[] = {
      {"http://h", "/"},
      {"http://h/", "/"},
      {"http://H.com/A/b?Q=1#F", "/A/b?Q=1#F"},
      {"http://h.com:81/p", "/p"},
      {"h.com/p", "/p"},
      // A host that also occurs inside the scheme.
      {"http://t/x", "/x"},
      {"http://http/x", "/x"},
      {"https://s/y", "/y"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUrlPath(c.url), c.want) << c.url;
}
