#include "catalogue/http_bounds.h"

#include <gtest/gtest.h>

#include "catalogue/http_request_form.h"

TEST(HttpBounds, RedirectTargets) {
  struct Case {
    Text from, location, want;
  } cases[] = {
      {"http://h/a/b?q", "http://o:81/x", "http://o:81/x"},
      {"http://h/a", "HTTPS://o/x", "HTTPS://o/x"},
      {"http://h:8080/a/b", "/x?y", "http://h:8080/x?y"},
      {"http://h:8080/a/b?q", "c", "http://h:8080/a/c"},
      {"http://h:8080/a/b?q", "?r", "http://h:8080/a/b?r"},
      {"http://h", "c", "http://h/c"},
      {"http://h?q", "c", "http://h/c"},
      {"h/a/b", "c", "http://h/a/c"},
      {"https://h/a", "//o/x", "https://o/x"},
      {"http://h/a", " /x#frag ", "http://h/x"},
      {"https://h/a", "http://h/x", ""},  // never down from https
      {"https://h/a", "/x", "https://h/x"},
      {"http://h/a", "ftp://o/x", ""},
      {"http://h/a", "javascript:x", ""},
      {"http://h/a", "x:y/z", ""},
      {"http://h/a", "a/b:c", "http://h/a/b:c"},  // a colon after a slash is no scheme
      {"http://h/a", "/x\r\nSet-Cookie: a=1", ""},
      {"http://h/a", "", ""},
      {"http://h/a", "#only", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RedirectTarget(c.from, c.location), c.want) << c.from << " -> " << c.location;
}

TEST(HttpBounds, RedirectStatusesAndMethods) {
  for (int status : {301, 302, 303, 307, 308}) EXPECT_TRUE(IsRedirectStatus(status)) << status;
  for (int status : {0, 200, 300, 304, 305, 306, 309, 404}) EXPECT_FALSE(IsRedirectStatus(status)) << status;
  struct Case {
    int method, status, want;
  } cases[] = {
      {kHttpGet, 301, kHttpGet},   {kHttpPost, 301, kHttpGet},  {kHttpPost, 302, kHttpGet},
      {kHttpPost, 303, kHttpGet},  {kHttpPost, 307, kHttpPost}, {kHttpPost, 308, kHttpPost},
      {kHttpHead, 303, kHttpHead}, {kHttpHead, 302, kHttpHead},
  };
  for (const Case& c : cases) EXPECT_EQ(RedirectedMethod(c.method, c.status), c.want) << c.method << " " << c.status;
}

TEST(HttpBounds, ContentLengths) {
  struct Case {
    Text value;
    bool ok;
    uint64_t want;
  } cases[] = {
      {"0", true, 0},
      {"1284", true, 1284},
      {" 42\t", true, 42},
      {"000000000000000000000000000007", true, 7},
      {"4000000000", true, 4000000000u},
      {"18446744073709551615", true, UINT64_MAX},
      {"18446744073709551616", false, 0},
      {"99999999999999999999999", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"-1", false, 0},
      {"+1", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    uint64_t got = 0;
    EXPECT_EQ(ParseContentLength(c.value, got), c.ok) << "[" << c.value << "]";
    if (c.ok) {
      EXPECT_EQ(got, c.want) << "[" << c.value << "]";
    }
  }
}

// A Content-Length never sets memory aside by itself: a header that
// announces gigabytes before a few bytes gets room for those bytes.
TEST(HttpBounds, BodyCapacity) {
  const size_t kLimit = 64u << 20;
  struct Case {
    const char* name;
    size_t needed;
    bool announced;
    uint64_t length;
    size_t want;
  } cases[] = {
      {"first read, no length", 1000, false, 0, 2000},
      {"first read of a hostile length", 1000, true, 4000000000u, 2000},
      {"first read of a length past 64 bits' worth", 1000, true, UINT64_MAX, 2000},
      {"the announced length once it is near", 300000, true, 500000, 500000},
      {"announced length smaller than what came", 300000, true, 1000, 600000},
      {"held to the limit", 40u << 20, false, 0, kLimit},
      {"at the limit", kLimit, false, 0, kLimit},
  };
  for (const Case& c : cases) EXPECT_EQ(BodyCapacityFor(c.needed, c.announced, c.length, kLimit), c.want) << c.name;
}
