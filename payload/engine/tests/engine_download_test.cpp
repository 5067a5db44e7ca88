// The engine through its exports, as the program calls it, against the
// fault server and nginx on loopback. Stall and retry times are shortened
// through the test seam so each case ends in well under a second.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "payload/engine/tests/engine_client.h"

namespace enginetest {
namespace {

const uint32_t kStallMs = 300;
const uint32_t kUnitMs = 10;
const uint64_t kSize = 3000000;
const uint64_t kFiveGiB = 5368709120ULL;
const uint64_t kSlowSize = 8ULL << 20;

Api gApi;

class Engine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(LoadApi(&gApi, &error)) << error;
    ASSERT_EQ(gApi.Init(), 1) << "the host does not start";
    gApi.TestTiming(kStallMs, kUnitMs);
  }
  static void TearDownTestSuite() {
    if (gApi.UnInit) gApi.UnInit();
  }

  static std::string FaultUrl(const std::string& behaviour, const std::string& token, uint64_t size) {
    return "http://127.0.0.1:" + EnvText("VEXLO_FAULT_SERVER_PORT") + "/" + behaviour + "/" + token + "/" +
           std::to_string(size);
  }
  static std::string Log(const std::string& token) {
    return HttpGetText("http://127.0.0.1:" + EnvText("VEXLO_FAULT_SERVER_PORT") + "/log/" + token);
  }
  static std::wstring Folder(const std::string& name) {
    std::wstring f = L"E:\\dl\\" + Widen(name);
    CreateDirectoryW(L"E:\\dl", nullptr);
    CreateDirectoryW(f.c_str(), nullptr);
    return f;
  }
  static uint32_t Start(const std::wstring& url, const std::wstring& folder, const std::wstring& name, int resume) {
    std::unique_ptr<TaskParam> p(NewParam(url, folder, name, resume));
    uint32_t task = gApi.CreateTask(p.get());
    EXPECT_NE(task, 0u);
    EXPECT_EQ(gApi.StartTask(task), 1);
    return task;
  }
  static uint32_t Start(const std::string& url, const std::wstring& folder, const std::wstring& name, int resume) {
    return Start(Widen(url), folder, name, resume);
  }
  static void WaitForFirstMiB(uint32_t task) {
    for (int i = 0; i < 3000 && Query(gApi, task).downloaded < (1 << 20); ++i) Sleep(10);
  }
  // A download from the pacing server, once its first MiB has come.
  static uint32_t StartSlow(const std::string& token, const std::wstring& folder, int resume) {
    uint32_t task = Start(FaultUrl("slow", token, kSlowSize), folder, L"image.gho", resume);
    WaitForFirstMiB(task);
    return task;
  }
};

// One row per server behaviour: what the engine must ask for, and how the
// task must end.
struct Behaviour {
  const char* name;
  const char* behaviour;
  uint64_t held;  // bytes of an earlier run in the temporary file (0: none)
  int heldVersion;
  const char* log;
  int32_t state, code;
  int servedVersion;  // 0: no file may be left under the final name
  // Zeros after the held bytes that the record does not count (a power cut).
  uint64_t zeroTail = 0;
  // The held bytes were of another address, recorded with version 1's date
  // and no ETag.
  bool heldElsewhere = false;
};

const Behaviour kBehaviours[] = {
    {"full_200", "full", 0, 1, "full range=- if-range=-\n", 4, 0, 1},
    {"resume_206", "full", 1000000, 1, "full range=bytes=1000000- if-range=\"v1\"\n", 4, 0, 1},
    {"range_ignored_200", "norange", 1000000, 1, "norange range=bytes=1000000- if-range=\"v1\"\n", 4, 0, 1},
    {"range_416", "416", 1000000, 1, "416 range=bytes=1000000- if-range=\"v1\"\n416 range=- if-range=-\n", 4, 0, 1},
    {"206_wrong_start", "badstart", 1000000, 1,
     "badstart range=bytes=1000000- if-range=\"v1\"\nbadstart range=- if-range=-\n", 4, 0, 1},
    {"206_wrong_total", "badtotal", 1000000, 1,
     "badtotal range=bytes=1000000- if-range=\"v1\"\nbadtotal range=- if-range=-\n", 4, 0, 1},
    {"truncated_body", "truncate", 0, 1, "truncate range=- if-range=-\ntruncate range=bytes=1000000- if-range=\"v1\"\n",
     4, 0, 1},
    {"stall", "stall", 0, 1, "stall range=- if-range=-\nstall range=bytes=1000000- if-range=\"v1\"\n", 4, 0, 1},
    {"503_retry_after", "retry", 0, 1, "retry range=- if-range=-\nretry range=- if-range=-\n", 4, 0, 1},
    {"404", "missing", 0, 1, "missing range=- if-range=-\n", 1, 10, 0},
    {"changed_file", "changed", 1000000, 1, "changed range=bytes=1000000- if-range=\"v1\"\n", 4, 0, 2},
    {"unflushed_tail", "full", 1000000, 1, "full range=bytes=1000000- if-range=\"v1\"\n", 4, 0, 1, 500000},
    {"new_url_same_date", "full", 1000000, 2, "full range=- if-range=-\n", 4, 0, 1, 0, true},
    // Without a length the end of a body proves nothing: the size is asked
    // for and the body held to it.
    {"no_length_cut", "nolength", 0, 1,
     "nolength range=- if-range=-\nnolength range=bytes=0-0 if-range=\"v1\"\n"
     "nolength range=bytes=1000000- if-range=\"v1\"\n",
     4, 0, 1},
    {"no_length_unprovable", "closeonly", 0, 1,
     "closeonly range=- if-range=-\ncloseonly range=bytes=0-0 if-range=\"v1\"\n", 1, 6, 0},
    {"chunked_whole", "chunked", 0, 1, "chunked range=- if-range=-\nchunked range=bytes=0-0 if-range=\"v1\"\n", 4, 0,
     1},
    {"chunked_cut", "chunkcut", 0, 1,
     "chunkcut range=- if-range=-\nchunkcut range=bytes=0-0 if-range=\"v1\"\n"
     "chunkcut range=bytes=1000000- if-range=\"v1\"\n",
     4, 0, 1},
    {"gzip_encoded", "gzip", 0, 1, "gzip range=- if-range=- accept-encoding=identity\n", 1, 5, 0},
    {"zero_padded_200", "padded", 0, 1, "padded range=- if-range=-\n", 4, 0, 1},
    {"zero_padded_206", "padded", 1000000, 1, "padded range=bytes=1000000- if-range=\"v1\"\n", 4, 0, 1},
};

TEST_F(Engine, ServerBehaviours) {
  for (const Behaviour& b : kBehaviours) {
    SCOPED_TRACE(b.name);
    std::string url = FaultUrl(b.behaviour, b.name, kSize);
    std::wstring folder = Folder(b.name), target = folder + L"\\image.gho", done = target + L".done";
    // A record of an earlier image under this name must not outlive the start.
    ASSERT_TRUE(WriteText(done, "url=" + url + "\r\nlength=3\r\nvalidator=\r\n"));
    if (b.held) {
      if (b.heldElsewhere) {
        ASSERT_TRUE(WritePartial(target, url + "/elsewhere", b.heldVersion, 0, b.held, kSize, "",
                                 "Tue, 01 Dec 2026 10:00:00 GMT"));
      } else {
        ASSERT_TRUE(WritePartial(target, url, b.heldVersion, 0, b.held, kSize, "\"v1\""));
      }
      if (b.zeroTail) {
        ASSERT_TRUE(GrowWithZeros(target + L".td", b.held + b.zeroTail));
      }
    }
    uint32_t task = Start(url, folder, L"image.gho", 1);
    bool early = false;
    // Unshortened, the stall alone would take 30 s: the bound is under that
    // and far over what a loaded machine needs for the shortened one.
    TaskInfo info = WaitForEnd(gApi, task, 20000, target, &early);
    EXPECT_EQ(info.state, b.state);
    EXPECT_EQ(info.failureCode, b.code);
    EXPECT_FALSE(early) << "a file stood under the final name before the end";
    EXPECT_EQ(Log(b.name), b.log);
    if (b.servedVersion) {
      EXPECT_EQ(FileSizeOf(target), kSize);
      EXPECT_EQ(CompareBody(target, b.servedVersion, 0, kSize), "");
      EXPECT_EQ(info.totalSize, static_cast<int64_t>(kSize));
      EXPECT_EQ(info.downloaded, static_cast<int64_t>(kSize));
      EXPECT_FLOAT_EQ(info.fraction, 1.0f);
      EXPECT_FALSE(FileExists(target + L".td")) << "temporary file left";
      EXPECT_FALSE(FileExists(target + L".td.cfg")) << "record left";
      EXPECT_EQ(FileText(done),
                "url=" + url + "\r\nlength=3000000\r\nvalidator=\"v" + std::to_string(b.servedVersion) + "\"\r\n");
    } else {
      EXPECT_FALSE(FileExists(target));
      EXPECT_FALSE(FileExists(done)) << "a failed task left a completion record";
    }
    gApi.DeleteTask(task);
  }
}

// A finished task stands in place of an older file of its name, with a
// record naming its address in the program's own bytes (code page 936); the
// older file's record is gone before the first byte comes.
TEST_F(Engine, CompletionRecordReplacesAnOlderImage) {
  std::wstring folder = Folder("older"), target = folder + L"\\image.gho", done = target + L".done";
  std::wstring url = Widen(FaultUrl("slow", "older", kSlowSize)) + L"?\u7cfb\u7edf";
  std::string urlBytes = FaultUrl("slow", "older", kSlowSize) + "?\xCF\xB5\xCD\xB3";
  ASSERT_TRUE(WriteText(target, "an older image"));
  ASSERT_TRUE(WriteText(done, "url=" + urlBytes + "\r\nlength=14\r\nvalidator=\r\n"));
  uint32_t task = Start(url, folder, L"image.gho", 1);
  WaitForFirstMiB(task);
  EXPECT_FALSE(FileExists(done)) << "the older file's record outlived the start";
  EXPECT_EQ(FileText(target), "an older image") << "replaced before the end";
  TaskInfo info = WaitForEnd(gApi, task, 30000, L"", nullptr);
  EXPECT_EQ(info.state, 4);
  EXPECT_EQ(FileSizeOf(target), kSlowSize);
  EXPECT_EQ(CompareBody(target, 1, 0, kSlowSize), "");
  EXPECT_EQ(FileText(done), "url=" + urlBytes + "\r\nlength=8388608\r\nvalidator=\"v1\"\r\n");
  gApi.DeleteTask(task);
}

// F:\full.gho.td leads to a device on which every write fails for want of
// space: the task fails with the write code and leaves no final file.
TEST_F(Engine, AFullDiskFailsTheTaskWithTheWriteCode) {
  uint32_t task = Start(FaultUrl("full", "diskfull", kSize), L"F:\\", L"full.gho", 0);
  bool early = false;
  TaskInfo info = WaitForEnd(gApi, task, 5000, L"F:\\full.gho", &early);
  EXPECT_EQ(info.state, 1);
  EXPECT_EQ(info.failureCode, 2);
  EXPECT_EQ(info.downloaded, 0);
  EXPECT_FALSE(early);
  EXPECT_FALSE(FileExists(L"F:\\full.gho"));
}

TEST_F(Engine, RefusedConnectionFails) {
  // A port nobody listens on: bound and closed again.
  std::wstring folder = Folder("refused"), target = folder + L"\\image.gho";
  uint32_t task = Start("http://127.0.0.1:9/refused/x/100", folder, L"image.gho", 1);
  TaskInfo info = WaitForEnd(gApi, task, 5000, target, nullptr);
  EXPECT_EQ(info.state, 1);
  EXPECT_EQ(info.failureCode, 30);
  EXPECT_FALSE(FileExists(target));
}

TEST_F(Engine, ResumeAboveFourGiB) {
  // Bytes up to 4.5 GiB are "held" (sparse zeros, body bytes in the last
  // 16 MiB); the engine asks for the rest and writes past the 32-bit mark.
  const uint64_t held = kFiveGiB - (32ULL << 20);
  std::string url = FaultUrl("full", "big_resume", kFiveGiB);
  std::wstring folder = Folder("big_resume"), target = folder + L"\\big.gho";
  ASSERT_TRUE(WritePartial(target, url, 1, held - (16 << 20), held, kFiveGiB, "\"v1\""));
  uint32_t task = Start(url, folder, L"big.gho", 1);
  TaskInfo info = WaitForEnd(gApi, task, 30000, target, nullptr);
  EXPECT_EQ(info.state, 4);
  EXPECT_EQ(info.totalSize, static_cast<int64_t>(kFiveGiB));
  EXPECT_EQ(Log("big_resume"), "full range=bytes=" + std::to_string(held) + "- if-range=\"v1\"\n");
  EXPECT_EQ(FileSizeOf(target), kFiveGiB);
  EXPECT_EQ(CompareBody(target, 1, held - (16 << 20), kFiveGiB), "");
  // Wine reports the full size as the compressed size; the fault server
  // looks at the host file's blocks instead.
  std::string onDisk =
      HttpGetText("http://127.0.0.1:" + EnvText("VEXLO_FAULT_SERVER_PORT") + "/du?" + UnixPathEscaped(target));
  EXPECT_LT(std::stoull(onDisk.empty() ? "0" : onDisk), 256ULL << 20) << "the held part should stay sparse";
  EXPECT_FALSE(onDisk.empty()) << "no disk use known";
  DeleteFileW(target.c_str());
}

TEST_F(Engine, FreshSizeAboveFourGiB) {
  std::string url = FaultUrl("full", "big_fresh", kFiveGiB);
  std::wstring folder = Folder("big_fresh"), target = folder + L"\\big.gho";
  uint32_t task = Start(url, folder, L"big.gho", 0);
  TaskInfo info = {};
  for (int i = 0; i < 500 && info.downloaded < (8 << 20); ++i, Sleep(10)) info = Query(gApi, task);
  EXPECT_EQ(info.state, 3);
  EXPECT_EQ(info.totalSize, static_cast<int64_t>(kFiveGiB)) << "Content-Length read as text";
  EXPECT_EQ(gApi.ForceStopTask(task), 1);
  EXPECT_EQ(Query(gApi, task).state, 2) << "force-stop reports paused at once";
  EXPECT_FALSE(FileExists(target));
  gApi.DeleteTask(task);
  std::unique_ptr<TaskParam> p(NewParam(L"", folder, L"big.gho", 0));
  EXPECT_EQ(gApi.DelTempFile(p.get()), 1);
  EXPECT_FALSE(FileExists(target + L".td"));
}

TEST_F(Engine, StopWithinASecondThenResume) {
  std::wstring folder = Folder("stop"), target = folder + L"\\image.gho";
  uint32_t task = StartSlow("stop", folder, 0);
  TaskInfo info = Query(gApi, task);
  ASSERT_EQ(info.state, 3);
  EXPECT_EQ(gApi.StopTask(task), 1);
  for (int i = 0; i < 2000 && Query(gApi, task).state != 2; ++i) Sleep(5);
  ASSERT_EQ(Query(gApi, task).state, 2) << "the stop took no effect";
  uint64_t sizeAtStop = FileSizeOf(target + L".td");
  Sleep(200);
  EXPECT_EQ(FileSizeOf(target + L".td"), sizeAtStop) << "the file grew after the stop";
  EXPECT_FALSE(FileExists(target));

  // Started again, the task asks for the rest of the file.
  EXPECT_EQ(gApi.StartTask(task), 1);
  info = WaitForEnd(gApi, task, 30000, target, nullptr);
  EXPECT_EQ(info.state, 4);
  EXPECT_EQ(Log("stop"),
            "slow range=- if-range=-\nslow range=bytes=" + std::to_string(sizeAtStop) + "- if-range=\"v1\"\n");
  EXPECT_EQ(CompareBody(target, 1, 0, kSlowSize), "");
}

TEST_F(Engine, KilledHostReportsCrashThenResumes) {
  std::wstring folder = Folder("kill"), target = folder + L"\\image.gho";
  uint32_t task = StartSlow("kill", folder, 1);
  // Killed before its first flush, the host would leave nothing to resume.
  // The record is read while the host may be rewriting it: the first read
  // that finds bytes kept counts.
  uint64_t kept = 0;
  for (int i = 0; i < 3000 && (kept = RecordedKept(target)) == 0; ++i) Sleep(10);
  ASSERT_GT(kept, 0u) << "no flush recorded";
  TaskInfo info = {};
  HANDLE host = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, gApi.TestHostPid());
  ASSERT_NE(host, nullptr);
  TerminateProcess(host, 1);
  WaitForSingleObject(host, 5000);
  CloseHandle(host);
  info = Query(gApi, task);
  EXPECT_EQ(info.state, 1);
  EXPECT_EQ(info.failureCode, 42);
  EXPECT_EQ(gApi.StartTask(task), 0) << "no host to start it in";
  EXPECT_FALSE(FileExists(target));

  // A new host and a new task with the resume flag continue the file from
  // the last byte known to be on the disk.
  ASSERT_EQ(gApi.Init(), 1);
  uint64_t held = RecordedKept(target);
  EXPECT_GT(held, 0u);
  EXPECT_LE(held, FileSizeOf(target + L".td"));
  uint32_t again = Start(FaultUrl("slow", "kill", kSlowSize), folder, L"image.gho", 1);
  EXPECT_NE(again, task);
  info = WaitForEnd(gApi, again, 30000, target, nullptr);
  EXPECT_EQ(info.state, 4);
  EXPECT_EQ(Log("kill"), "slow range=- if-range=-\nslow range=bytes=" + std::to_string(held) + "- if-range=\"v1\"\n");
  EXPECT_EQ(CompareBody(target, 1, 0, kSlowSize), "");
  EXPECT_EQ(Query(gApi, task).failureCode, 42) << "the old task stays failed";
}

TEST_F(Engine, NginxFullAndResume) {
  std::string base = "http://127.0.0.1:" + EnvText("VEXLO_NGINX_PORT") + "/";
  std::wstring folder = Folder("nginx"), target = folder + L"\\w.gho";
  // A first run stopped early by a speed limit, then resumed at full speed
  // with nginx's own ETag in If-Range.
  gApi.SetSpeedLimit(512);
  uint32_t task = Start(base + "w.bin", folder, L"w.gho", 1);
  TaskInfo info = {};
  for (int i = 0; i < 300 && info.downloaded == 0; ++i, Sleep(10)) info = Query(gApi, task);
  gApi.StopTask(task);
  gApi.SetSpeedLimit(0);
  gApi.DeleteTask(task);
  uint64_t held = FileSizeOf(target + L".td");
  EXPECT_GT(held, 0u);
  EXPECT_LT(held, kSize);
  task = Start(base + "w.bin", folder, L"w.gho", 1);
  info = WaitForEnd(gApi, task, 10000, target, nullptr);
  EXPECT_EQ(info.state, 4);
  EXPECT_EQ(CompareBody(target, 1, 0, kSize), "");
  EXPECT_EQ(FileSizeOf(target), kSize);

  // The same file again by the second entry, without the resume flag.
  std::wstring other = Folder("nginx2");
  task = gApi.CreateTaskByURL(Widen(base + "w.bin").c_str(), other.c_str(), L"w2.gho", 0);
  ASSERT_EQ(gApi.StartTask(task), 1);
  info = WaitForEnd(gApi, task, 10000, other + L"\\w2.gho", nullptr);
  EXPECT_EQ(info.state, 4) << "folder before file name";
  EXPECT_EQ(CompareBody(other + L"\\w2.gho", 1, 0, kSize), "");
}

TEST_F(Engine, SpeedLimitHoldsThePace) {
  const uint64_t size = 1 << 20;
  std::wstring folder = Folder("limit"), target = folder + L"\\image.gho";
  gApi.SetSpeedLimit(1024);
  DWORD t0 = GetTickCount();
  uint32_t task = Start(FaultUrl("full", "limit", size), folder, L"image.gho", 0);
  TaskInfo info = WaitForEnd(gApi, task, 10000, target, nullptr);
  DWORD took = GetTickCount() - t0;
  gApi.SetSpeedLimit(0);
  EXPECT_EQ(info.state, 4);
  EXPECT_GE(took, 700u) << "1 MiB at 1024 KiB/s";
}

TEST_F(Engine, RefusedInputs) {
  struct Case {
    const char* name;
    std::wstring url, file;
    int32_t code;
  } cases[] = {
      {"folder in the file name", Widen(FaultUrl("full", "names", 10)), L"..\\escape.gho", 1},
      {"device name", Widen(FaultUrl("full", "names", 10)), L"NUL.gho", 1},
      {"not http", L"ftp://127.0.0.1/x", L"x.gho", 10},
  };
  for (const Case& c : cases) {
    std::wstring folder = Folder("names");
    uint32_t task = Start(std::string(c.url.begin(), c.url.end()), folder, c.file, 0);
    TaskInfo info = WaitForEnd(gApi, task, 5000, folder + L"\\" + c.file, nullptr);
    EXPECT_EQ(info.state, 1) << c.name;
    EXPECT_EQ(info.failureCode, c.code) << c.name;
  }
  EXPECT_FALSE(FileExists(L"E:\\dl\\escape.gho.td"));
  TaskInfo none = Query(gApi, 999999);
  EXPECT_EQ(none.state, 0) << "no such task";

  wchar_t buf[128] = {};
  EXPECT_EQ(gApi.ParseThunderPrivateUrl(L"http://127.0.0.1/a.gho", buf, 256), 1);
  EXPECT_STREQ(buf, L"http://127.0.0.1/a.gho");
  wchar_t untouched[128] = {};
  EXPECT_EQ(gApi.ParseThunderPrivateUrl(L"not a link", untouched, 256), 0);
  EXPECT_EQ(untouched[0], 0);
}

}  // namespace
}  // namespace enginetest
