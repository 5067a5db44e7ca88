#include "catalogue/network_reply.h"
#include "catalogue/system_list.h"
#include "catalogue/version_text.h"

#include <gtest/gtest.h>

TEST(SystemList, ChooseListSource) {
  struct Case {
    const char* name;
    int64_t length;
    Text downloaded, active;
    ListSource want;
  } cases[] = {
      {"good download", 100, "a|b", "", ListSource::kDownload},
      {"good download over old", 100, "a|b", "x", ListSource::kDownload},
      {"empty download", 0, "", "x", ListSource::kKeptCopy},
      {"no download file", -1, "", "x", ListSource::kKeptCopy},
      {"download without list", 50, "", "x", ListSource::kKeptCopy},
      {"neither", 50, "", "", ListSource::kNone},
      {"nothing at all", -1, "", "", ListSource::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(ChooseListSource(c.length, c.downloaded, c.active)), static_cast<int>(c.want)) << c.name;
  }
}

TEST(SystemList, SectionNames) {
  struct Case {
    Text list;
    std::vector<Text> want;
  } cases[] = {
      {"a|b|", {"a", "b"}}, {"a||b", {"a", "", "b"}}, {"", {}}, {"a", {"a"}}, {"|a", {"", "a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitSectionNames(c.list).Items(), c.want) << c.list;
}

TEST(SystemList, FamilyPictures) {
  struct Case {
    Text family;
    int want;
  } cases[] = {{"10", 4}, {"8", 3}, {"7", 2}, {"xp", 1}, {"XP", 0}, {"11", 0}, {"", 0}};
  for (const Case& c : cases) EXPECT_EQ(SystemFamilyImage(c.family), c.want) << c.family;
}

TEST(SystemList, Places) {
  EXPECT_EQ(SystemListUrl("http://h:81"), "http://h:81/config.txt");
  EXPECT_EQ(ActiveListPath("D:\\VEXLO"), "D:\\VEXLO\\config.ini");
  EXPECT_EQ(DownloadedListPath("D:\\VEXLO"), "D:\\VEXLO\\configbak.ini");
}

TEST(LatestVersion, FromBody) {
  struct Case {
    const char* name;
    Bytes body;
    Text want;
  } cases[] = {
      {"digits", "[v]\r\nt=最新（3.2.0)\r\n", "3.2.0"},
      {"blanks kept", "（ 3.2 )", " 3.2 "},
      {"ascii open", "(3.2.0)", ""},
      {"full-width close", "（3.2.0）", ""},
      {"first pair", "（1)（2)", "1"},
      {"empty pair", "（)", ""},
      {"empty body", "", ""},
      {"zero byte ends the text", Bytes("a\0（9)", 6), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtractLatestVersion(c.body), c.want) << c.name;
}

TEST(NetworkReply, ZeroMillisecondsCounts) {
  struct Case {
    int ms;
    bool want;
  } cases[] = {{-1, false}, {0, true}, {1, true}, {2000, true}};
  for (const Case& c : cases) EXPECT_EQ(IsNetworkReply(c.ms), c.want) << c.ms;
}
