#include "installer/install_rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

class FakeProbe : public InstallDriveProbe {
 public:
  explicit FakeProbe(std::map<std::string, int32_t> free) : free_(std::move(free)) {}
  int32_t FreeKilobytes(const Text& letter) override {
    asked.push_back(letter);
    auto f = free_.find(letter);
    return f == free_.end() ? -1 : f->second;
  }
  void MakeDirectory(const Text& path) override { made.push_back(path); }
  void ShowLowSpaceMessage(const Text& message, int flags, const Text& caption) override {
    boxes.push_back(caption + "|" + std::to_string(flags) + "|" + message);
  }
  std::vector<std::string> asked, made, boxes;

 private:
  std::map<std::string, int32_t> free_;
};

TEST(ChooseInstallFolder, FirstDriveWithTenGibWins) {
  const std::string box =
      "磁盘空间不足，无法安装系统或备份系统！|48|"
      "哎呦老板你的硬盘太小了吧！请删除一些资料吧！最少预留 10G 空间喔！";
  struct Case {
    const char* name;
    std::map<std::string, int32_t> free;
    const char* folder;
    int asked;  // letters asked, from D on
    bool box;   // the low-space box, once
  } cases[] = {
      {"D 9 GiB, E 50 GiB", {{"D", 9437184}, {"E", 52428800}}, "E:\\Program Files\\Tevrosk一键重装系统", 2, false},
      {"D exactly 10 GiB", {{"D", 10485760}}, "D:\\Program Files\\Tevrosk一键重装系统", 1, false},
      {"D one KB short", {{"D", 10485759}}, "C:\\Program Files\\Tevrosk一键重装系统", 23, true},
      {"no drive at all", {}, "C:\\Program Files\\Tevrosk一键重装系统", 23, true},
      {"missing drives passed over",
       {{"D", -1}, {"E", -1}, {"F", 11534336}},
       "F:\\Program Files\\Tevrosk一键重装系统",
       3,
       false},
      {"only Z has room", {{"Z", 20971520}}, "Z:\\Program Files\\Tevrosk一键重装系统", 23, false},
      {"Y has room, Z not asked", {{"Y", 20971520}, {"Z", 0}}, "Y:\\Program Files\\Tevrosk一键重装系统", 22, false},
      {"C is not searched", {{"C", INT32_MAX}}, "C:\\Program Files\\Tevrosk一键重装系统", 23, true},
      {"2 TiB or more (saturated)", {{"G", INT32_MAX}}, "G:\\Program Files\\Tevrosk一键重装系统", 4, false},
      {"alphabetical, not the data folder's order",
       {{"D", 10485760}, {"F", 52428800}},
       "D:\\Program Files\\Tevrosk一键重装系统",
       1,
       false},
  };
  for (const Case& c : cases) {
    FakeProbe probe(c.free);
    EXPECT_EQ(ChooseInstallFolderWith(probe), c.folder) << c.name;
    ASSERT_EQ(static_cast<int>(probe.asked.size()), c.asked) << c.name;
    for (int i = 0; i < c.asked; ++i) EXPECT_EQ(probe.asked[i], std::string(1, static_cast<char>('D' + i))) << c.name;
    EXPECT_EQ(probe.boxes, c.box ? std::vector<std::string>{box} : std::vector<std::string>{}) << c.name;
    // Only the fallback is created here; a chosen drive's folder is made by the window's creation.
    EXPECT_EQ(probe.made,
              c.box ? std::vector<std::string>{"C:\\Program Files\\Tevrosk一键重装系统"} : std::vector<std::string>{})
        << c.name;
  }
}

TEST(InstallTexts, PathsLabelAndCommandLine) {
  struct Case {
    const char* folder;
    const char* programFiles;
    const char* caption;
    const char* program;
    const char* commandLine;
  } cases[] = {
      {"C:\\Program Files\\Tevrosk一键重装系统", "C:\\Program Files", "安装路径：C:\\Program Files",
       "C:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe", "\"C:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe\""},
      {"Z:\\Program Files\\Tevrosk一键重装系统", "Z:\\Program Files", "安装路径：Z:\\Program Files",
       "Z:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe", "\"Z:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe\""},
  };
  for (const Case& c : cases) {
    const Text pf = ProgramFilesFolderOf(c.folder);
    EXPECT_EQ(pf, c.programFiles) << c.folder;
    EXPECT_EQ(GetTextLength(pf), 16) << c.folder;
    EXPECT_EQ(InstallPathCaption(pf), c.caption) << c.folder;
    EXPECT_EQ(MainProgramPath(c.folder), c.program) << c.folder;
    EXPECT_EQ(StartCommandLine(MainProgramPath(c.folder)), c.commandLine) << c.folder;
  }
  // Beside the final file, in the same folder, so the rename stays on one volume.
  EXPECT_EQ(StagingPathOf("D:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe"),
            "D:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe.tmp");
}

TEST(InstallTexts, UserAgreement) {
  EXPECT_EQ(UserAgreementText(),
            "用户协议：\r\n\r\n1.本程序为个人开发！请勿用于商业用途！\r\n2.该镜像不含病毒木马请放心使用！\r\n"
            "3.本程序使用的镜像只能用于学习交流使用！\r\n4.请于24小时内删除！\r\n\r\n感谢你对Tevrosk的支持！");
}

// Records every step; the write, the file check and the starts answer as set.
class FakeSteps : public InstallationSteps {
 public:
  using Write = InstallationSteps::Write;
  Write write = Write::Written;
  int foundAt = 1;  // the check that finds the file; 0: never
  std::vector<bool> runAnswers = {true};

  void SetBusyLook(bool on) override { log.push_back(on ? "busy on" : "busy off"); }
  Write WriteMainProgram(const Text& path) override {
    log.push_back("write " + path);
    return write;
  }
  void Pause(int ms) override { log.push_back("pause " + std::to_string(ms)); }
  void SetProgressPosition(int position) override { positions.push_back(position); }
  bool FindFile(const Text& path) override {
    log.push_back("find " + path);
    return ++finds == foundAt;
  }
  void ShowMessage(const Text& text, int flags, const Text& caption) override {
    log.push_back("box " + caption);
    boxes.push_back(caption + "|" + std::to_string(flags) + "|" + text);
  }
  void BeforeStart() override { log.push_back("before start"); }
  bool RunProgram(const Text& commandLine, bool wait) override {
    log.push_back(std::string(wait ? "run wait " : "run ") + commandLine);
    size_t i = runs++;
    return i < runAnswers.size() && runAnswers[i];
  }
  void SetCloseTimer(int ms) override { log.push_back("timer " + std::to_string(ms)); }

  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : log) n += e == entry;
    return n;
  }
  std::vector<std::string> From(const std::string& first) const {
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i] == first) return std::vector<std::string>(log.begin() + static_cast<long>(i), log.end());
    return {};
  }
  std::vector<std::string> log, boxes;
  std::vector<int> positions;
  int finds = 0;
  size_t runs = 0;
};

const char* const kFolder = "D:\\Program Files\\Tevrosk一键重装系统";
const char* const kExe = "D:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe";
const char* const kQuoted = "\"D:\\Program Files\\Tevrosk一键重装系统\\vexlo.exe\"";

TEST(RunInstallation, StepsInOrder) {
  FakeSteps s;
  EXPECT_EQ(RunInstallationWith(kFolder, s), InstallationResult::Started);
  ASSERT_GE(s.log.size(), 2u);
  EXPECT_EQ(s.log[0], "busy on");
  EXPECT_EQ(s.log[1], std::string("write ") + kExe);
  EXPECT_EQ(s.Count("pause 20"), 100);
  std::vector<int> expected;
  for (int p = 2; p <= 101; ++p) expected.push_back(p);
  EXPECT_EQ(s.positions, expected);
  EXPECT_EQ(s.From("busy off"),
            (std::vector<std::string>{"busy off", std::string("find ") + kExe, "box 安装完成！", "before start",
                                      std::string("run ") + kQuoted, "timer 1000"}));
  EXPECT_EQ(s.boxes, std::vector<std::string>{"安装完成！|0|Tevrosk一键重装系统安装完成！立即运行"});
}

TEST(RunInstallation, OutcomesOfWriteCheckAndStart) {
  const std::string failed =
      "安装失败！|16|Tevrosk一键重装系统安装失败！无法写入程序文件，请检查磁盘空间和权限后重试。";
  const std::string running =
      "安装失败！|16|Tevrosk一键重装系统正在运行，无法覆盖程序文件。请先关闭正在运行的Tevrosk一键重装系统，然后重试。";
  const std::string done = "安装完成！|0|Tevrosk一键重装系统安装完成！立即运行";
  using Write = InstallationSteps::Write;
  struct Case {
    const char* name;
    Write write;
    int foundAt;
    std::vector<bool> runAnswers;
    InstallationResult result;
    int finds;        // checks made
    int checkPauses;  // pauses of 100 ms between them
    std::vector<std::string> runs;
    bool timer;
    const std::string& box;
  } cases[] = {
      {"all well", Write::Written, 1, {true}, InstallationResult::Started, 1, 0, {"run"}, true, done},
      {"file shows at the third check",
       Write::Written,
       3,
       {true},
       InstallationResult::Started,
       3,
       2,
       {"run"},
       true,
       done},
      {"first start fails, second waits",
       Write::Written,
       1,
       {false, true},
       InstallationResult::Started,
       1,
       0,
       {"run", "run wait"},
       true,
       done},
      {"both starts fail",
       Write::Written,
       1,
       {false, false},
       InstallationResult::StartFailed,
       1,
       0,
       {"run", "run wait"},
       true,
       done},
      {"file never found: bounded", Write::Written, 0, {true}, InstallationResult::Failed, 50, 49, {}, false, failed},
      {"write failed: no check, nothing started",
       Write::Failed,
       1,
       {true},
       InstallationResult::Failed,
       0,
       0,
       {},
       false,
       failed},
      {"the program runs: told to close it",
       Write::ProgramRunning,
       1,
       {true},
       InstallationResult::Failed,
       0,
       0,
       {},
       false,
       running},
  };
  for (const Case& c : cases) {
    FakeSteps s;
    s.write = c.write;
    s.foundAt = c.foundAt;
    s.runAnswers = c.runAnswers;
    EXPECT_EQ(RunInstallationWith(kFolder, s), c.result) << c.name;
    EXPECT_EQ(s.finds, c.finds) << c.name;
    EXPECT_EQ(s.Count("pause 100"), c.checkPauses) << c.name;
    std::vector<std::string> runs;
    for (const std::string& e : s.log)
      if (e.rfind("run", 0) == 0) runs.push_back(e.substr(0, e.size() - std::string(kQuoted).size() - 1));
    EXPECT_EQ(runs, c.runs) << c.name;
    EXPECT_EQ(s.Count("timer 1000"), c.timer ? 1 : 0) << c.name;
    EXPECT_EQ(s.boxes, std::vector<std::string>{c.box}) << c.name;
    EXPECT_EQ(s.positions.size(), 100u) << c.name;
    EXPECT_EQ(s.Count("busy off"), 1) << c.name;
    EXPECT_EQ(s.Count("before start"), &c.box == &done ? 1 : 0) << c.name;
  }
}

TEST(InstallRunGuard, OneRunAtATime) {
  struct Case {
    const char* name;
    InstallationResult end;
    bool again;  // a later click may run
  } cases[] = {
      {"failed run gives the guard back", InstallationResult::Failed, true},
      {"started program keeps it", InstallationResult::Started, false},
      {"start failed keeps it (the window closes)", InstallationResult::StartFailed, false},
  };
  for (const Case& c : cases) {
    InstallRunGuard g;
    EXPECT_FALSE(g.Running()) << c.name;
    EXPECT_TRUE(g.TryBegin()) << c.name;
    EXPECT_TRUE(g.Running()) << c.name;
    EXPECT_FALSE(g.TryBegin()) << c.name << ": second click during the run";
    g.Finish(c.end);
    EXPECT_FALSE(g.Running()) << c.name;
    EXPECT_EQ(g.TryBegin(), c.again) << c.name;
  }
}

TEST(InstallRunGuard, StartingEndsTheRefusalButKeepsTheRun) {
  InstallRunGuard g;
  ASSERT_TRUE(g.TryBegin());
  g.Starting();
  EXPECT_FALSE(g.Running()) << "a close may end the installer now";
  EXPECT_FALSE(g.TryBegin()) << "but no second run";
  g.Finish(InstallationResult::StartFailed);
  EXPECT_FALSE(g.TryBegin());
}

TEST(InstallRunGuard, ANewWindowStartsIdleUnlessARunIsUnderWay) {
  InstallRunGuard g;
  ASSERT_TRUE(g.TryBegin());
  g.Renew();
  EXPECT_TRUE(g.Running()) << "the run goes on";
  g.Finish(InstallationResult::Started);
  g.Renew();
  EXPECT_TRUE(g.TryBegin()) << "after a finished run";
}

}  // namespace
