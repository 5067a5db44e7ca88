#include "catalogue/cookies.h"

#include <gtest/gtest.h>

TEST(MergeCookies, Cases) {
  struct Case {
    Text sent, received;
    Text wantMerged, wantReceived;
  } cases[] = {
      {"a=1; b=2", "b=3; c=4", "b=3; c=4; a=1", "b=3;c=4"},
      {"a=1; b=2", "a=deleted", "b=2", "a=deleted"},
      {"", "", "", ""},
      {"a=1; a=2", "", "a=1", ""},
      {"x=1", "x=1", "x=1", "x=1"},
      {"", "b=3; b=4", "b=3; b=4", "b=3;b=4"},
      {"", "c=1; c=1", "c=1", "c=1;c=1"},
      {"a=1;　b=2", "", "a=1; b=2", ""},
      {"k=v", "=deleted", "k=v", "=deleted"},
  };
  for (const Case& c : cases) {
    Text sent = c.sent, received = c.received;
    const Text result = MergeCookies(sent, received);
    EXPECT_EQ(result, c.wantMerged) << "sent=" << c.sent << " received=" << c.received;
    EXPECT_EQ(sent, c.wantMerged) << "sent=" << c.sent << " received=" << c.received;
    EXPECT_EQ(received, c.wantReceived) << "sent=" << c.sent << " received=" << c.received;
  }
}

TEST(CookieNames, GetAndHas) {
  EXPECT_EQ(GetCookieName(" a =1"), "a");
  EXPECT_EQ(GetCookieName("novalue"), "novalue");
  EXPECT_EQ(GetCookieName("=x"), "");
  EXPECT_FALSE(HasCookieName(TextArray(), "a"));
  EXPECT_TRUE(HasCookieName(TextArray{"a=1", "b=2"}, "b"));
  EXPECT_FALSE(HasCookieName(TextArray{"a=1", "b=2"}, "c"));
  EXPECT_FALSE(HasCookieName(TextArray{"ab=1"}, "a"));
}

TEST(RemoveDuplicateParts, Cases) {
  struct Case {
    Text text, separator, want;
  } cases[] = {
      {"x; y; x", "; ", "x; y"},
      {"", "; ", ""},
      {"a|b|a|", "|", "a|b"},
      {"a||a", "|", "a|"},
  };
  for (const Case& c : cases) EXPECT_EQ(RemoveDuplicateParts(c.text, c.separator), c.want) << c.text;
}

TEST(FindTextInArray, FirstOfEqualMembers) {
  const TextArray items{"a", "b", "a"};
  EXPECT_EQ(FindTextInArray(items, "a"), 1);
  EXPECT_EQ(FindTextInArray(items, "b"), 2);
  EXPECT_EQ(FindTextInArray(items, "z"), -1);
  EXPECT_EQ(FindTextInArray(TextArray(), "a"), -1);
}
