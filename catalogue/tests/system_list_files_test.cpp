// The list copies in a data folder on a mapped drive, fetched from nginx;
// the version check; the network check against the loopback echo host.
#include "catalogue/system_list_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "build_settings.h"
#include "catalogue/http_client.h"
#include "catalogue/network_check.h"
#include "catalogue/tests/loopback_servers.h"
#include "catalogue/version_check.h"
#include "runtime/files.h"

namespace {
// A fresh data folder per test on drive D: (mapped to a new folder per run).
Text MakeDataFolder(const char* name) {
  const Text folder = Text("D:\\") + name;
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

Text Base(const char* catalogue) { return NginxUrl(std::string("/") + catalogue); }

Bytes FixtureBytes(const char* catalogue) { return SendHttpRequest(Base(catalogue) + "/config.txt"); }

const std::vector<Text> kGoodNames = {"win10", "win7", "乗"};
const std::vector<Text> kGood2Names = {"xp", "", "win8"};
}  // namespace

TEST(SystemListFiles, FirstRunWithoutNetworkOrCopy) {
  const Text folder = MakeDataFolder("first");
  const SystemListResult r = SettleSystemList(folder);
  EXPECT_EQ(static_cast<int>(r.outcome), static_cast<int>(SystemListOutcome::kNoList));
  EXPECT_TRUE(r.sectionNames.Empty());
}

TEST(SystemListFiles, GoodListReplacesTheActiveCopy) {
  const Text folder = MakeDataFolder("good");
  WriteBytesToFile(ActiveListPath(folder), "[list]\r\nlist=old\r\n");
  DownloadSystemList(Base("good"), folder);
  const SystemListResult r = SettleSystemList(folder);
  EXPECT_EQ(static_cast<int>(r.outcome), static_cast<int>(SystemListOutcome::kFromDownload));
  EXPECT_EQ(r.sectionNames.Items(), kGoodNames);
  const Bytes served = FixtureBytes("good");
  ASSERT_GT(served.size(), 100u);
  EXPECT_EQ(ReadFileBytes(ActiveListPath(folder)), served);
  EXPECT_EQ(ReadFileBytes(DownloadedListPath(folder)), served);
}

TEST(SystemListFiles, BadAnswersKeepTheLastGoodCopy) {
  struct Case {
    const char* name;
    Text base;
    Bytes wantDownloaded;
  } cases[] = {
      {"bad-empty", Base("empty"), ""},
      {"bad-nolist", Base("nolist"), FixtureBytes("nolist")},
      {"bad-unreachable", kUnreachableBase, ""},
      // Announces 1284 bytes and closes after 642, inside an image address:
      // the part names systems but is no list.
      {"bad-cut", FaultUrl("/listshort/catalogue/1284"), ""},
  };
  const Bytes good = FixtureBytes("good");
  for (const Case& c : cases) {
    const Text folder = MakeDataFolder(c.name);
    WriteBytesToFile(ActiveListPath(folder), good);
    DownloadSystemList(c.base, folder);
    const SystemListResult r = SettleSystemList(folder);
    EXPECT_EQ(static_cast<int>(r.outcome), static_cast<int>(SystemListOutcome::kFromKeptCopy)) << c.name;
    EXPECT_EQ(r.sectionNames.Items(), kGoodNames) << c.name;
    EXPECT_EQ(ReadFileBytes(ActiveListPath(folder)), good) << c.name;
    EXPECT_TRUE(FileExists(DownloadedListPath(folder))) << c.name;
    EXPECT_EQ(ReadFileBytes(DownloadedListPath(folder)), c.wantDownloaded) << c.name;
  }
}

TEST(SystemListFiles, BadAnswerWithoutCopyFails) {
  const Text folder = MakeDataFolder("nocopy");
  DownloadSystemList(Base("nolist"), folder);
  EXPECT_EQ(static_cast<int>(SettleSystemList(folder).outcome), static_cast<int>(SystemListOutcome::kNoList));
}

TEST(SystemListFiles, RefreshTwiceReplacesBothCopies) {
  const Text folder = MakeDataFolder("twice");
  SystemListResult r = RefreshSystemList(Base("good"), folder);
  EXPECT_EQ(static_cast<int>(r.outcome), static_cast<int>(SystemListOutcome::kFromDownload));
  EXPECT_EQ(r.sectionNames.Items(), kGoodNames);
  r = RefreshSystemList(Base("good2"), folder);
  EXPECT_EQ(static_cast<int>(r.outcome), static_cast<int>(SystemListOutcome::kFromDownload));
  EXPECT_EQ(r.sectionNames.Items(), kGood2Names);
  EXPECT_EQ(ReadFileBytes(ActiveListPath(folder)), FixtureBytes("good2"));
  EXPECT_EQ(ReadFileBytes(DownloadedListPath(folder)), FixtureBytes("good2"));
}

TEST(SystemListFiles, EntryValues) {
  const Text folder = MakeDataFolder("entries");
  ASSERT_EQ(static_cast<int>(RefreshSystemList(Base("good"), folder).outcome),
            static_cast<int>(SystemListOutcome::kFromDownload));
  struct Case {
    Text section, key, want;
  } cases[] = {
      {"win10", "xt", "10"},
      {"win10", "name", "Windows 10 专业版"},
      {"win10", "Reference", "纯净安装，自动激活"},
      {"win10", "Date", "2026-12-01"},
      {"win10", "Volume", "4.2GB"},
      {"win10", "http", "http://127.0.0.1/images/win10.gho"},
      {"win7", "NAME", "Windows 7 旗舰版"},
      {"乗", "xt", "XP"},
      {"乗", "name", "乗"},
      {"乗", "Volume", ""},
      {"missing", "name", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSystemEntry(folder, c.section, c.key), c.want) << c.section << "/" << c.key;
  }
}

namespace {
struct SlowLoad {
  Text folder;
  SystemListResult result;
};
DWORD WINAPI RunSlowLoad(void* p) {
  auto* load = static_cast<SlowLoad*>(p);
  // The echo server holds /stall... answers for 1.5 s.
  load->result = RefreshSystemList(EchoUrl("/stall"), load->folder);
  return 0;
}
}  // namespace

TEST(SystemListFiles, SecondLoadWhileOneRunsIsRefused) {
  SlowLoad slow{MakeDataFolder("busy"), {}};
  HANDLE worker = CreateThread(nullptr, 0, RunSlowLoad, &slow, 0, nullptr);
  ASSERT_NE(worker, nullptr);
  for (int i = 0; i < 3000 && !SystemListLoadRunning(); ++i) Sleep(10);
  ASSERT_TRUE(SystemListLoadRunning()) << "the slow load never started";
  const SystemListResult second = RefreshSystemList(Base("good"), slow.folder);
  WaitForSingleObject(worker, INFINITE);
  CloseHandle(worker);
  EXPECT_EQ(static_cast<int>(second.outcome), static_cast<int>(SystemListOutcome::kBusy));
  EXPECT_EQ(static_cast<int>(slow.result.outcome), static_cast<int>(SystemListOutcome::kNoList));
  // The stalled answer ends inside its announced length: nothing of it is kept.
  EXPECT_EQ(ReadFileBytes(DownloadedListPath(slow.folder)), "");
  // Once it has ended, the next load runs.
  EXPECT_EQ(static_cast<int>(RefreshSystemList(Base("good"), slow.folder).outcome),
            static_cast<int>(SystemListOutcome::kFromDownload));
}

// The page fills its rows inside show, pumping messages between the steps;
// a refresh click handled there is the nested call.
TEST(SystemListFiles, ShowRunsOnceUnderTheBusyGuard) {
  struct Case {
    const char* name;
    Text base;
    SystemListOutcome want;
    std::vector<Text> wantNames;
  } cases[] = {
      {"good", Base("good"), SystemListOutcome::kFromDownload, kGoodNames},
      {"kept", Base("empty"), SystemListOutcome::kFromKeptCopy, kGoodNames},
      {"none", Base("nolist"), SystemListOutcome::kNoList, {}},
  };
  for (const Case& c : cases) {
    const Text folder = MakeDataFolder(c.name);
    if (c.want == SystemListOutcome::kFromKeptCopy) WriteBytesToFile(ActiveListPath(folder), FixtureBytes("good"));
    int shown = 0, nestedShown = 0;
    SystemListOutcome nested = SystemListOutcome::kNoList;
    const SystemListResult r = RefreshSystemList(c.base, folder, [&](const SystemListResult& seen) {
      ++shown;
      EXPECT_EQ(static_cast<int>(seen.outcome), static_cast<int>(c.want)) << c.name;
      EXPECT_EQ(seen.sectionNames.Items(), c.wantNames) << c.name;
      nested = RefreshSystemList(Base("good2"), folder, [&](const SystemListResult&) { ++nestedShown; }).outcome;
    });
    EXPECT_EQ(shown, 1) << c.name;
    EXPECT_EQ(static_cast<int>(nested), static_cast<int>(SystemListOutcome::kBusy)) << c.name;
    EXPECT_EQ(nestedShown, 0) << c.name;
    EXPECT_EQ(static_cast<int>(r.outcome), static_cast<int>(c.want)) << c.name;
    EXPECT_EQ(r.sectionNames.Items(), c.wantNames) << c.name;
  }
  // The guard is given back after show.
  int shown = 0;
  RefreshSystemList(Base("good2"), MakeDataFolder("after"), [&](const SystemListResult&) { ++shown; });
  EXPECT_EQ(shown, 1);
}

TEST(VersionCheck, FromTheServersList) {
  struct Case {
    Text base, want;
  } cases[] = {
      {Base("good"), "3.2.0"}, {Base("nolist"), "3.2.1"}, {Base("good2"), ""},
      {Base("empty"), ""},     {kUnreachableBase, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FetchLatestVersion(c.base), c.want) << c.base;
}

// The echo host of test builds is loopback, which answers in 0 ms.
TEST(NetworkCheck, LoopbackEchoCountsAsNetwork) {
  if (Text(VEXLO_ECHO_HOST) != "127.0.0.1") GTEST_SKIP() << "tests reach loopback only";
  EXPECT_TRUE(CheckNetwork());
}
